#pragma once

#include <QString>
#include <QUrl>

// A real CalDAV server run by a test on 127.0.0.1, with a user "user" / "secret" where the
// server checks logins at all. Stopped with the object.
class DavTestServer {
public:
    virtual ~DavTestServer() = default;

    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    virtual QUrl url() const = 0;
    virtual QString log() const = 0;
    // The calendar home of "user", as a path ending in "/".
    virtual QString homePath() const = 0;
    virtual QString name() const = 0;
};
