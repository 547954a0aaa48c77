#pragma once

#include "support/DavTestServer.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// A real CalDAV server for the tests: Radicale on 127.0.0.1 with a free port, a user
// "user" / "secret" and a storage folder of its own; stopped with the object.
class RadicaleServer : public DavTestServer {
public:
    RadicaleServer();
    ~RadicaleServer() override;

    bool start() override;
    void stop() override;
    bool isRunning() const override { return process_.state() == QProcess::Running; }
    QUrl url() const override;
    QString log() const override;
    QString homePath() const override { return QStringLiteral("/user/"); }
    QString name() const override { return QStringLiteral("Radicale"); }
    static bool available();

private:
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
};
