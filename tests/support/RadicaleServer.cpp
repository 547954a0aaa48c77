/*
 * Runs the radicale program as a child process, so that tests talk to a real server over HTTP. The
 * constructor writes the login file and picks the port, start() launches the program with both and
 * waits until it takes connections, and stop() ends it. The login file and the collections share
 * one temporary folder, which goes only after the destructor has stopped the server.
 */
#include "RadicaleServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

RadicaleServer::RadicaleServer()
{
    QFile users(dir_.filePath(QStringLiteral("users")));
    if (users.open(QIODevice::WriteOnly))
        users.write("user:secret\n");
    // Port 0 lets the system choose a free port. The probe closes when the constructor returns,
    // which leaves the port to the server.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    port_ = probe.serverPort();
}

RadicaleServer::~RadicaleServer() { stop(); }

bool RadicaleServer::available() { return !QStandardPaths::findExecutable(QStringLiteral("radicale")).isEmpty(); }

bool RadicaleServer::start()
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("radicale"),
                   {QStringLiteral("-C"), QString(), QStringLiteral("--server-hosts"),
                    QStringLiteral("127.0.0.1:%1").arg(port_), QStringLiteral("--auth-type"), QStringLiteral("htpasswd"),
                    QStringLiteral("--auth-htpasswd-filename"), dir_.filePath(QStringLiteral("users")),
                    QStringLiteral("--auth-htpasswd-encryption"), QStringLiteral("plain"), QStringLiteral("--rights-type"),
                    QStringLiteral("owner_only"), QStringLiteral("--storage-filesystem-folder"),
                    dir_.filePath(QStringLiteral("collections")), QStringLiteral("--logging-level"),
                    QStringLiteral("warning")});
    if (!process_.waitForStarted(60000))
        return false;
    // Ready once it accepts a connection; a loaded machine may take long to start the server.
    const QDeadlineTimer deadline(120000);
    // A server that exits early ends the wait before the deadline.
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port_);
        if (socket.waitForConnected(200))
            return true;
        process_.waitForFinished(100);  // lets a failing start show itself
    }
    return false;
}

void RadicaleServer::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QUrl RadicaleServer::url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_)); }

// Reading drains the process's buffer, so each call gives only the output since the last one.
QString RadicaleServer::log() const { return QString::fromUtf8(const_cast<QProcess &>(process_).readAll()); }
