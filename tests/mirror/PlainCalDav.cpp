/*
 * A small blocking CalDAV client that writes its XML by hand and picks replies apart with regular
 * expressions, which lets tests act as a second, independent client on the account. Requests all
 * go through send(), which waits for the reply; writing calls pass on the HTTP status, reading
 * calls work on the body. The static helpers at the end take iCalendar text apart: line() finds a
 * property, and value() and parameters() split what it returns.
 */
#include "PlainCalDav.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

// The Basic header is made once and sent with each request, without waiting for the server to ask.
// The user name must not contain a colon, since the first one ends it.
PlainCalDav::PlainCalDav(QUrl server, QString user, QString password)
    : server_(std::move(server)), authorization_("Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64())
{
}

// Each call has its own network manager, so no connection or cookie carries over from one request
// to the next.
PlainCalDav::Reply PlainCalDav::send(const QByteArray &method, const QString &path, const QByteArray &body,
                                     const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QNetworkAccessManager network;
    QNetworkRequest request(server_.resolved(QUrl(path)));
    request.setRawHeader("Authorization", authorization_);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, method == "PUT" ? QByteArray("text/calendar; charset=utf-8")
                                                                               : QByteArray("application/xml; charset=utf-8"));
    // Set after the content type, so a caller's header of the same name wins.
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);
    QNetworkReply *reply = network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    // If the reply had already finished, its signal would be gone and the loop would sit until the
    // 60-second timer ended it.
    if (!reply->isFinished())
        loop.exec();
    // With no HTTP answer, after a timeout or a failed connection, the attribute is empty and the
    // status becomes 0.
    Reply out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    // Deleted while its manager still exists, because the manager is the reply's parent and would
    // otherwise delete it itself.
    delete reply;
    return out;
}

int PlainCalDav::makeCalendar(const QString &path, const QString &displayName)
{
    // The name is escaped because it goes into XML: "A & B" is sent as "A &amp; B". The component
    // set limits the calendar to to-dos.
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                            "<C:mkcalendar xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><D:set><D:prop>"
                            "<D:displayname>" + displayName.toHtmlEscaped().toUtf8() + "</D:displayname>"
                            "<C:supported-calendar-component-set><C:comp name=\"VTODO\"/></C:supported-calendar-component-set>"
                            "</D:prop></D:set></C:mkcalendar>";
    return send("MKCALENDAR", path, body).status;
}

int PlainCalDav::put(const QString &path, const QString &ics) { return send("PUT", path, ics.toUtf8()).status; }

QString PlainCalDav::get(const QString &path) { return QString::fromUtf8(send("GET", path).body); }

int PlainCalDav::remove(const QString &path) { return send("DELETE", path).status; }

namespace {

QStringList hrefsIn(const QByteArray &body)
{
    QStringList out;
    // Servers choose their own namespace prefix, so both <D:href> and a bare <href> match.
    static const QRegularExpression re(QStringLiteral("<(?:[A-Za-z0-9]+:)?href>([^<]*)</(?:[A-Za-z0-9]+:)?href>"));
    for (auto it = re.globalMatch(QString::fromUtf8(body)); it.hasNext();)
        out << QUrl::fromPercentEncoding(it.next().captured(1).toUtf8());
    return out;
}

}  // namespace

QStringList PlainCalDav::members(const QString &collectionPath)
{
    const QByteArray body = "<?xml version=\"1.0\"?><D:propfind xmlns:D=\"DAV:\"><D:prop><D:getetag/></D:prop></D:propfind>";
    QStringList out;
    for (const QString &href : hrefsIn(send("PROPFIND", collectionPath, body, {{"Depth", "1"}}).body)) {
        // An href may be a full URL or just a path; taking path() makes both comparable with
        // collectionPath.
        const QString path = QUrl(href).path();
        // Depth 1 also returns the collection itself, which is no member.
        if (path != collectionPath && path.endsWith(QLatin1String(".ics")))
            out << path;
    }
    return out;
}

QList<QPair<QString, QString>> PlainCalDav::calendars(const QString &home)
{
    const QByteArray body =
        "<?xml version=\"1.0\"?><D:propfind xmlns:D=\"DAV:\"><D:prop><D:displayname/><D:resourcetype/></D:prop></D:propfind>";
    const QString text = QString::fromUtf8(send("PROPFIND", home, body, {{"Depth", "1"}}).body);
    QList<QPair<QString, QString>> out;
    // The lazy match ends at the first closing tag, so each block holds one resource and its href
    // and name belong together. The [ >] keeps out longer names such as responsedescription.
    static const QRegularExpression response(QStringLiteral("<(?:[A-Za-z0-9]+:)?response[ >].*?</(?:[A-Za-z0-9]+:)?response>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression href(QStringLiteral("<(?:[A-Za-z0-9]+:)?href>([^<]*)<"));
    static const QRegularExpression name(QStringLiteral("<(?:[A-Za-z0-9]+:)?displayname>([^<]*)<"));
    static const QRegularExpression calendar(QStringLiteral("<(?:[A-Za-z0-9]+:)?calendar ?/>"));
    for (auto it = response.globalMatch(text); it.hasNext();) {
        const QString r = it.next().captured(0);
        // Depth 1 also lists the home and other plain collections; only a resource type with the
        // calendar element passes.
        if (!calendar.match(r).hasMatch())
            continue;
        out.append({QUrl(QUrl::fromPercentEncoding(href.match(r).captured(1).toUtf8())).path(), name.match(r).captured(1)});
    }
    return out;
}

QString PlainCalDav::line(const QString &ics, const QString &property)
{
    QString unfolded = ics;
    // Long iCalendar lines are folded with a line break and a blank. They are joined first, or a
    // long value would come back cut off.
    unfolded.replace(QLatin1String("\r\n "), QString()).replace(QLatin1String("\r\n\t"), QString());
    unfolded.replace(QLatin1String("\n "), QString());
    // The to-do's own line, not a zone rule's.
    unfolded = unfolded.mid(std::max<qsizetype>(0, unfolded.indexOf(QLatin1String("BEGIN:VTODO"))));
    for (const QString &l : unfolded.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        // The colon or semicolon must follow directly, so a property is not mistaken for a longer
        // one that begins the same.
        if (l.startsWith(property + QLatin1Char(':')) || l.startsWith(property + QLatin1Char(';')))
            return l;
    }
    return QString();
}

// A colon inside quotes belongs to a parameter: DUE;TZID="A:B":20261218T150000 gives
// 20261218T150000. A line without a separating colon gives an empty string.
QString PlainCalDav::value(const QString &contentLine)
{
    bool quoted = false;
    for (int i = 0; i < contentLine.size(); ++i) {
        if (contentLine[i] == QLatin1Char('"'))
            quoted = !quoted;
        else if (contentLine[i] == QLatin1Char(':') && !quoted)
            return contentLine.mid(i + 1);
    }
    return QString();
}

QString PlainCalDav::parameters(const QString &contentLine)
{
    const int nameEnd = contentLine.indexOf(QRegularExpression(QStringLiteral("[;:]")));
    const QString rest = contentLine.mid(nameEnd);
    // The extra 1 is the colon. DUE;TZID=America/New_York:20261218T150000 leaves
    // ;TZID=America/New_York, with its semicolon, and SUMMARY:Dentist leaves nothing.
    return rest.left(rest.size() - value(contentLine).size() - 1);
}
