#pragma once

#include "mirror/DavMultistatus.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class HttpChannel;

// Why a request did not do what was asked, as the user will be told.
enum class DavFailure { none, unauthorized, unreachable, refused, conflict, notFound, badResponse, tooLarge };

// The most of a reply that is read: a listing (PROPFIND, REPORT) or one resource (GET, and the
// short answers to writes). A larger reply stops the request unread.
struct DavReplyLimits {
    qint64 listing = qint64(64) << 20;
    qint64 resource = qint64(4) << 20;
};

struct DavResponse {
    int status = 0;
    QByteArray body;
    QByteArray etag;
    DavFailure failure = DavFailure::none;
    QString errorText;  // never holds the password
    bool ok() const { return failure == DavFailure::none; }
};

// A calendar collection on the server, with the properties we read.
struct DavCollection {
    QString href;  // path, ending in "/"
    QString displayName;
    QString color;
    QString ctag;
    bool isCalendar = false;
    bool holdsTodos = true;  // a calendar for events only is not a list
    QHash<QString, QString> ours;  // our own properties: local name → text
};

struct DavSyncResult {
    DavResponse response;
    QString newToken;
    std::vector<QPair<QString, QByteArray>> changed;  // href, etag
    QStringList removed;
    bool tokenInvalid = false;  // the server forgot our token: start over with none
};

struct DavResource {
    QString href;
    QByteArray etag;
    QString data;
};

// Blocking CalDAV requests (RFC 4791, 6578) over Qt Network, which is in the network library
// (NetworkPart.h) opened with the first client. Each call spins a local event
// loop, so run it on the mirror's worker thread. The password goes out only as Basic
// authentication to the account's own origin; a redirect is followed only to https at that same
// origin, and any other is a failure that says where it pointed.
class CalDavClient {
public:
    CalDavClient(QUrl server, QString user, QString password, int timeoutMs = 30000);
    ~CalDavClient();

    DavResponse request(const QByteArray &method, const QUrl &url, const QByteArray &body = {},
                        const QList<QPair<QByteArray, QByteArray>> &headers = {});

    // The calendar home of the account: current-user-principal, then calendar-home-set.
    std::optional<QUrl> discoverCalendarHome(DavResponse *failure);
    std::vector<DavCollection> listCollections(const QUrl &home, DavResponse *failure);
    DavResponse makeCalendar(const QUrl &url, const QString &displayName, const QString &color,
                             const QHash<QString, QString> &ours);
    DavResponse patchCollection(const QUrl &url, const QString &displayName, const QString &color,
                                const QHash<QString, QString> &ours);
    DavSyncResult syncCollection(const QUrl &collection, const QString &token);
    std::vector<DavResource> multiget(const QUrl &collection, const QStringList &hrefs, DavResponse *failure);
    // `ifMatch` empty: create only (If-None-Match: *).
    DavResponse put(const QUrl &url, const QString &ics, const QByteArray &ifMatch);
    DavResponse get(const QUrl &url);
    // Nothing when the bytes are not valid UTF-8.
    static std::optional<QString> utf8Text(const QByteArray &bytes);
    DavResponse remove(const QUrl &url, const QByteArray &ifMatch = {});

    QUrl resolve(const QString &href) const { return server_.resolved(QUrl(href)); }
    const QUrl &server() const { return server_; }

    // Test seam: called before each request goes out, with its method.
    void setBeforeRequestForTesting(std::function<void(const QByteArray &method)> hook) { beforeRequest_ = std::move(hook); }

    void setReplyLimits(DavReplyLimits limits) { limits_ = limits; }
    const DavReplyLimits &replyLimits() const { return limits_; }

    // https anywhere, plain http only to this machine.
    static bool isAllowedServer(const QUrl &url);
    // A redirect from `from` to `to` is followed only when both are https at one origin.
    static bool isFollowedRedirect(const QUrl &from, const QUrl &to);

private:
    QUrl server_;
    QByteArray authorization_;
    int timeoutMs_;
    DavReplyLimits limits_;
    QString channelError_;  // why there is no channel
    std::unique_ptr<HttpChannel> channel_;
    std::function<void(const QByteArray &)> beforeRequest_;
};
