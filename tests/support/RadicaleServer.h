#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// A real CalDAV server for the tests: Radicale on 127.0.0.1 with a free port, a user
// "user" / "secret" and a storage folder of its own; stopped with the object.
class RadicaleServer {
public:
    RadicaleServer();
    ~RadicaleServer();

    bool start();
    void stop();
    bool isRunning() const { return process_.state() == QProcess::Running; }
    QUrl url() const;
    QString log() const;
    static bool available();

private:
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
};
