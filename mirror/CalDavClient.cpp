/*
 * Speaks CalDAV to one account's server: builds the XML bodies by hand, sends them over an HTTP
 * channel and turns the multistatus replies into plain structs. Every call that reaches the
 * network goes through request(), which checks the address, adds the credentials, follows
 * redirects and sorts HTTP statuses into DavFailure. The listing calls then parse the body and can
 * still turn an accepted reply into badResponse. Discovery gives the home, listing the home gives
 * the collections, a sync of one gives hrefs and etags, and a multiget of those hrefs gives the
 * texts; etags later guard the writes.
 */
#include "mirror/CalDavClient.h"

#include "mirror/NetworkPart.h"

#include <QStringDecoder>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace {

// Escapes ampersands, angle brackets and double quotes, so a name such as "R&D" cannot break the
// XML it is placed in.
QByteArray escaped(const QString &text) { return text.toHtmlEscaped().toUtf8(); }

// The property elements shared by creating and patching a collection. The prefixes D, A and Q mean
// something only because the callers put `namespaces` on the root element.
QByteArray collectionProps(const QString &displayName, const QString &color, const QHash<QString, QString> &ours)
{
    QByteArray p = "<D:displayname>" + escaped(displayName) + "</D:displayname>";
    // An empty colour is left out, not sent as an empty element, so a patch without one leaves the
    // server's colour as it is.
    if (!color.isEmpty())
        p += "<A:calendar-color>" + escaped(color) + "</A:calendar-color>";
    // Values are escaped but keys become element names as they are, so each key must be a valid
    // XML name in Latin-1.
    for (auto it = ours.begin(); it != ours.end(); ++it)
        p += "<Q:" + it.key().toLatin1() + ">" + escaped(it.value()) + "</Q:" + it.key().toLatin1() + ">";
    return p;
}

// Starts without a space: each body puts one between its root element's name and this.
const QByteArray namespaces =
    "xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\" xmlns:A=\"http://apple.com/ns/ical/\" "
    "xmlns:Q=\"urn:x-quillory:\" xmlns:CS=\"http://calendarserver.org/ns/\"";

}  // namespace

bool CalDavClient::isAllowedServer(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    // The scheme decides before the host is looked at: the loopback tests below matter for http
    // alone.
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    if (url.host() == QLatin1String("localhost"))
        return true;
    // A loopback address of either family (an IPv4 one also as IPv6 writes it).
    const QByteArray host = url.host().toLatin1();
    in_addr v4{};
    if (::inet_pton(AF_INET, host.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (::inet_pton(AF_INET6, host.constData(), &v6) != 1)
        return false;
    if (IN6_IS_ADDR_V4MAPPED(&v6))
        return v6.s6_addr[12] == 127;
    return IN6_IS_ADDR_LOOPBACK(&v6);
}

bool CalDavClient::isFollowedRedirect(const QUrl &from, const QUrl &to)
{
    return to.isValid() && from.scheme() == QLatin1String("https") && to.scheme() == QLatin1String("https") &&
           to.host().compare(from.host(), Qt::CaseInsensitive) == 0 && to.port(443) == from.port(443) &&
           to.userInfo().isEmpty();
}

// channelError_ is declared before channel_ in the class, so it already exists when
// makeHttpChannel is handed its address. Swapping the two members would break that.
CalDavClient::CalDavClient(QUrl server, QString user, QString password, int timeoutMs)
    : server_(std::move(server))
    , timeoutMs_(timeoutMs)
    , channel_(networkpart::makeHttpChannel(&channelError_))
{
    // Credentials travel only in the header below, never from the address.
    server_.setUserInfo(QString());
    // Relative hrefs resolve against this address, and resolving replaces whatever follows the
    // last slash: "work/" on /dav gives /work/, on /dav/ it gives /dav/work/.
    if (!server_.path().endsWith(QLatin1Char('/')))
        server_.setPath(server_.path() + QLatin1Char('/'));
    authorization_ = "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

// Defined here because the header only declares HttpChannel, and unique_ptr needs the complete
// type to delete it.
CalDavClient::~CalDavClient() = default;

// Returns in all cases with `failure` saying how it went. The target is compared with the
// account's address once, before anything is sent; later hops are checked by isFollowedRedirect,
// which keeps them at the same host and port.
DavResponse CalDavClient::request(const QByteArray &method, const QUrl &target, const QByteArray &body,
                                  const QList<QPair<QByteArray, QByteArray>> &headers)
{
    DavResponse out;
    QUrl url = target;
    // The password is only ever sent where the account lives.
    if (url.scheme() != server_.scheme() || url.host() != server_.host() || url.port() != server_.port()) {
        out.failure = DavFailure::badResponse;
        out.errorText = QStringLiteral("the server pointed to another address (%1)").arg(url.host());
        return out;
    }
    const bool listing = method == "PROPFIND" || method == "REPORT";
    const qint64 cap = listing ? limits_.listing : limits_.resource;
    // Hops 0 to 4 may each follow a redirect; one met at hop 5 is an error, so a call sends at
    // most six requests. Each hop repeats the same method, body and headers.
    for (int hop = 0;; ++hop) {
        if (beforeRequest_)
            beforeRequest_(method);
        QList<QPair<QByteArray, QByteArray>> sent{{"Authorization", authorization_}, {"User-Agent", "Quillory"}};
        if (!body.isEmpty())
            sent.append({"Content-Type", method == "PUT" ? QByteArray("text/calendar; charset=utf-8")
                                                         : QByteArray("application/xml; charset=utf-8")});
        sent.append(headers);
        // Without a channel nothing is sent, and an empty exchange carries the reason the library
        // did not open.
        HttpExchange reply = channel_ ? channel_->exchange(method, url, sent, body, cap, timeoutMs_) : HttpExchange{};
        if (!channel_)
            reply.errorText = QStringLiteral("the network library could not be opened (%1)").arg(channelError_);
        // Copied before any failure is decided, so a caller can still look at the status and body
        // of a refused request, as syncCollection does.
        out.status = reply.status;
        out.body = reply.body;
        out.etag = reply.etag;
        const QByteArray location = reply.location;
        const bool timedOut = reply.timedOut;
        const bool tooLarge = reply.tooLarge;
        const QString networkError = reply.errorText;
        // Tested before the status, so an oversized reply is reported as such whatever status came
        // with it. The shift turns bytes into MB: 4194304 >> 20 is 4.
        if (tooLarge) {
            out.failure = DavFailure::tooLarge;
            out.errorText = QStringLiteral("its answer was larger than %1 MB and was not read").arg(cap >> 20);
            return out;
        }
        // Status 0 means no HTTP answer arrived at all.
        if (out.status == 0) {
            out.failure = DavFailure::unreachable;
            out.errorText = timedOut ? QStringLiteral("the server did not answer in time") : networkError;
            return out;
        }
        // 304 says "not modified" and points nowhere, so it is no redirect; it leaves the loop and
        // ends with ok() true.
        if (out.status >= 300 && out.status < 400 && out.status != 304) {
            // A relative Location is taken against the address just asked, which after a hop is no
            // longer the original target.
            const QUrl next = url.resolved(QUrl::fromEncoded(location));
            if (!location.isEmpty() && hop < 5 && isFollowedRedirect(url, next)) {
                url = next;
                continue;
            }
            // The text shown leaves out user info and query, which may carry secrets.
            out.failure = DavFailure::refused;
            out.errorText = location.isEmpty() || !next.isValid()
                                ? QStringLiteral("the server answered with a redirect (HTTP %1) to nowhere").arg(out.status)
                            : hop >= 5 ? QStringLiteral("the server redirected too many times")
                                       : QStringLiteral("the server redirected to %1, which is not followed (only https "
                                                        "at the same address is)")
                                             .arg(next.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
            return out;
        }
        break;
    }
    // The specific statuses must come before the general test for 400 and up, which would
    // otherwise swallow them. Anything lower keeps DavFailure::none.
    if (out.status == 401) {
        out.failure = DavFailure::unauthorized;
        out.errorText = QStringLiteral("the user name or password was refused");
    } else if (out.status == 412 || out.status == 409) {
        out.failure = DavFailure::conflict;
        out.errorText = QStringLiteral("the server holds a newer version");
    } else if (out.status == 404) {
        out.failure = DavFailure::notFound;
        out.errorText = QStringLiteral("not found on the server");
    } else if (out.status >= 400) {
        out.failure = DavFailure::refused;
        out.errorText = QStringLiteral("the server refused the request (HTTP %1)").arg(out.status);
    }
    return out;
}

std::optional<QUrl> CalDavClient::discoverCalendarHome(DavResponse *failure)
{
    // Three outcomes: nothing when the request failed (with `failure` filled in), an empty string
    // when the reply names no href, otherwise the first href found. Only one property is asked
    // for, so the property's name is not compared.
    auto propfind = [&](const QUrl &url, const QByteArray &prop) -> std::optional<QString> {
        const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><D:propfind " + namespaces + "><D:prop>" +
                                prop + "</D:prop></D:propfind>";
        DavResponse r = request("PROPFIND", url, body, {{"Depth", "0"}});
        if (!r.ok()) {
            if (failure)
                *failure = r;
            return std::nullopt;
        }
        const auto ms = DavMultistatus::parse(r.body);
        for (const auto &resp : ms.responses)
            for (const auto &p : resp.properties)
                if (!p.childHrefs.isEmpty())
                    return p.childHrefs.first();
        return QString();
    };
    const auto principal = propfind(server_, "<D:current-user-principal/>");
    if (!principal)
        return std::nullopt;
    // A server that names no principal is asked for the home at its own address. An href leading
    // to another host is stopped by request().
    const QUrl principalUrl = principal->isEmpty() ? server_ : resolve(*principal);
    const auto home = propfind(principalUrl, "<C:calendar-home-set/>");
    if (!home)
        return std::nullopt;
    // Without a calendar-home-set the principal's address itself serves as the home.
    return home->isEmpty() ? principalUrl : resolve(*home);
}

std::vector<DavCollection> CalDavClient::listCollections(const QUrl &home, DavResponse *failure)
{
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><D:propfind " + namespaces +
                            "><D:prop><D:resourcetype/><D:displayname/><C:supported-calendar-component-set/><A:calendar-color/><CS:getctag/>"
                            "<Q:listId/><Q:color/><Q:icon/><Q:order/><Q:created/><Q:hideCompleted/>"
                            "<Q:showOverdue/><Q:sort/><Q:ascending/><Q:kind/></D:prop></D:propfind>";
    // Depth 1 brings the home and its direct children, nothing deeper.
    DavResponse r = request("PROPFIND", home, body, {{"Depth", "1"}});
    std::vector<DavCollection> out;
    if (!r.ok()) {
        if (failure)
            *failure = r;
        return out;
    }
    const auto ms = DavMultistatus::parse(r.body);
    if (!ms.valid) {
        // `r` itself succeeded at HTTP level, so the copy needs its failure set or the caller
        // would take the empty list for an account without collections.
        if (failure) {
            *failure = r;
            failure->failure = DavFailure::badResponse;
            failure->errorText = QStringLiteral("the server's answer could not be read");
        }
        return out;
    }
    const QString homePath = home.path();
    for (const auto &resp : ms.responses) {
        DavCollection c;
        // Servers may send a full URL or just a path; path() brings both to one form that compares
        // with homePath.
        c.href = QUrl(resp.href).path();
        if (!c.href.endsWith(QLatin1Char('/')))
            c.href += QLatin1Char('/');
        // The home lists itself too. homePath may lack the final slash that c.href has by now,
        // hence both spellings.
        if (c.href == homePath || c.href == homePath + QLatin1Char('/'))
            continue;
        const auto rt = resp.properties.value(DavNames::key(DavNames::dav, "resourcetype"));
        c.isCalendar = rt.children.contains(DavNames::key(DavNames::caldav, "calendar"));
        // A server that does not report the component set leaves holdsTodos at its default, true;
        // only a reported set without VTODO clears it.
        const auto comps = resp.properties.find(DavNames::key(DavNames::caldav, "supported-calendar-component-set"));
        if (comps != resp.properties.end())
            c.holdsTodos = comps->children.contains(QStringLiteral("comp:VTODO"));
        c.displayName = resp.properties.value(DavNames::key(DavNames::dav, "displayname")).text;
        c.color = resp.properties.value(DavNames::key(DavNames::apple, "calendar-color")).text;
        c.ctag = resp.properties.value(QStringLiteral("http://calendarserver.org/ns/|getctag")).text;
        // Keys are namespace, bar, local name; cutting the namespace's length plus one leaves, for
        // instance, "icon".
        for (auto it = resp.properties.begin(); it != resp.properties.end(); ++it)
            if (it.key().startsWith(DavNames::ours + QLatin1Char('|')))
                c.ours.insert(it.key().mid(DavNames::ours.size() + 1), it.value().text);
        out.push_back(c);
    }
    return out;
}

DavResponse CalDavClient::makeCalendar(const QUrl &url, const QString &displayName, const QString &color,
                                       const QHash<QString, QString> &ours)
{
    // Declares VTODO as the only component, so listCollections can later recognise the collection
    // as one that holds tasks.
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><C:mkcalendar " + namespaces +
                            "><D:set><D:prop>" + collectionProps(displayName, color, ours) +
                            "<C:supported-calendar-component-set><C:comp name=\"VTODO\"/>"
                            "</C:supported-calendar-component-set></D:prop></D:set></C:mkcalendar>";
    return request("MKCALENDAR", url, body);
}

DavResponse CalDavClient::patchCollection(const QUrl &url, const QString &displayName, const QString &color,
                                          const QHash<QString, QString> &ours)
{
    // Only sets properties and removes none: whatever is not in `ours` stays on the server.
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><D:propertyupdate " + namespaces +
                            "><D:set><D:prop>" + collectionProps(displayName, color, ours) +
                            "</D:prop></D:set></D:propertyupdate>";
    return request("PROPPATCH", url, body);
}

// An empty token asks for the full listing; passing newToken next time asks for what changed since
// then.
DavSyncResult CalDavClient::syncCollection(const QUrl &collection, const QString &token)
{
    DavSyncResult out;
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><D:sync-collection " + namespaces +
                            "><D:sync-token>" + escaped(token) +
                            "</D:sync-token><D:sync-level>1</D:sync-level><D:prop><D:getetag/></D:prop>"
                            "</D:sync-collection>";
    out.response = request("REPORT", collection, body, {{"Depth", "1"}});
    // The status is read, not `failure`, because request() has already filed 409 under conflict.
    // With an empty token there is nothing to forget, so tokenInvalid stays false and starting
    // over cannot loop.
    if (!out.response.ok()) {
        // A token the server no longer knows: 403 or 409 with valid-sync-token.
        if (!token.isEmpty() && (out.response.status == 403 || out.response.status == 409 ||
                                 out.response.body.contains("valid-sync-token")))
            out.tokenInvalid = true;
        return out;
    }
    const auto ms = DavMultistatus::parse(out.response.body);
    // Leaves before newToken is set, so an unreadable answer does not move the sync forward.
    if (!ms.valid) {
        out.response.failure = DavFailure::badResponse;
        out.response.errorText = QStringLiteral("the server's answer could not be read");
        return out;
    }
    out.newToken = ms.syncToken;
    // The collection may report itself as a member, with or without its final slash; it is not a
    // resource and is skipped.
    const QString self = collection.path();
    for (const auto &resp : ms.responses) {
        const QString href = QUrl(resp.href).path();
        if (href == self || href + QLatin1Char('/') == self)
            continue;
        // Inside a sync report a 404 on one href means that resource was deleted; the request as a
        // whole still succeeded.
        if (resp.status == 404) {
            out.removed << href;
            continue;
        }
        const auto etag = resp.properties.value(DavNames::key(DavNames::dav, "getetag"));
        out.changed.emplace_back(href, etag.text.toUtf8());
    }
    return out;
}

std::vector<DavResource> CalDavClient::multiget(const QUrl &collection, const QStringList &hrefs, DavResponse *failure)
{
    std::vector<DavResource> out;
    // `failure` stays untouched here: asking for nothing is no error and sends nothing.
    if (hrefs.isEmpty())
        return out;
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><C:calendar-multiget " + namespaces +
                      "><D:prop><D:getetag/><C:calendar-data/></D:prop>";
    for (const QString &h : hrefs)
        body += "<D:href>" + escaped(h) + "</D:href>";
    body += "</C:calendar-multiget>";
    DavResponse r = request("REPORT", collection, body, {{"Depth", "1"}});
    if (!r.ok()) {
        if (failure)
            *failure = r;
        return out;
    }
    const auto ms = DavMultistatus::parse(r.body);
    if (!ms.valid) {
        // One bad resource spoils the whole listing; the caller fetches them one by one.
        if (failure) {
            *failure = r;
            failure->failure = DavFailure::badResponse;
            failure->errorText = QStringLiteral("the server's answer could not be read");
        }
        return out;
    }
    for (const auto &resp : ms.responses) {
        // An href without calendar-data, such as one deleted meanwhile, is dropped. The result can
        // be shorter than `hrefs`, so match entries by href, not by position.
        const auto data = resp.properties.find(DavNames::key(DavNames::caldav, "calendar-data"));
        if (data == resp.properties.end())
            continue;
        out.push_back({QUrl(resp.href).path(),
                       resp.properties.value(DavNames::key(DavNames::dav, "getetag")).text.toUtf8(), data->text});
    }
    return out;
}

DavResponse CalDavClient::put(const QUrl &url, const QString &ics, const QByteArray &ifMatch)
{
    QList<QPair<QByteArray, QByteArray>> headers;
    // Either way the server refuses with 412 when the condition fails, which request() reports as
    // conflict: something already exists at the address, or its etag is no longer `ifMatch`.
    if (ifMatch.isEmpty())
        headers.append(qMakePair(QByteArray("If-None-Match"), QByteArray("*")));
    else
        headers.append(qMakePair(QByteArray("If-Match"), ifMatch));
    return request("PUT", url, ics.toUtf8(), headers);
}

DavResponse CalDavClient::get(const QUrl &url) { return request("GET", url); }

std::optional<QString> CalDavClient::utf8Text(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Must be a QString, not auto: the decoder returns a lazy object and converts only on this
    // assignment, so hasError() would otherwise be asked before a byte was read.
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

DavResponse CalDavClient::remove(const QUrl &url, const QByteArray &ifMatch)
{
    QList<QPair<QByteArray, QByteArray>> headers;
    // Without an etag the delete is unconditional; with one, a resource changed since then is kept
    // and the call ends in conflict.
    if (!ifMatch.isEmpty())
        headers.append(qMakePair(QByteArray("If-Match"), ifMatch));
    return request("DELETE", url, {}, headers);
}
