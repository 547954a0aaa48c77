/*
 * Runs the xandikos program as a child process on a port picked in the constructor, with its data
 * in a temporary folder. start() returns true only once the port takes connections; stop() ends
 * the process, and the destructor calls it before the folder is removed.
 */
#include "XandikosServer.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

XandikosServer::XandikosServer()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    port_ = probe.serverPort();
}

XandikosServer::~XandikosServer() { stop(); }

bool XandikosServer::available() { return !QStandardPaths::findExecutable(QStringLiteral("xandikos")).isEmpty(); }

bool XandikosServer::start()
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("xandikos"),
                   {QStringLiteral("-d"), dir_.path(), QStringLiteral("--autocreate"), QStringLiteral("-l"),
                    QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(port_)});
    if (!process_.waitForStarted(10000))
        return false;
    // Ready once it accepts a connection.
    const QDeadlineTimer deadline(30000);
    // Each round tries to connect for up to 200 ms, then gives the process up to 100 ms to report
    // its exit, which ends the loop.
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port_);
        if (socket.waitForConnected(200))
            return true;
        process_.waitForFinished(100);  // lets a failing start show itself
    }
    return false;
}

void XandikosServer::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    // Killed only if it has not ended within five seconds of being asked.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QUrl XandikosServer::url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_)); }

QString XandikosServer::log() const { return QString::fromUtf8(const_cast<QProcess &>(process_).readAll()); }
