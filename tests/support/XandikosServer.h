#pragma once

#include "support/DavTestServer.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// A second real CalDAV server for the tests: Xandikos on 127.0.0.1 with a free port and a
// folder of its own. It checks no logins and keeps no properties it does not know.
class XandikosServer : public DavTestServer {
public:
    XandikosServer();
    ~XandikosServer() override;

    bool start() override;
    void stop() override;
    bool isRunning() const override { return process_.state() == QProcess::Running; }
    QUrl url() const override;
    QString log() const override;
    QString homePath() const override { return QStringLiteral("/user/calendars/"); }
    QString name() const override { return QStringLiteral("Xandikos"); }
    static bool available();

private:
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
};
