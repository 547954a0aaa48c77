#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// A WebDAV multistatus body (RFC 4918) read into plain values. Property names are
// "namespace|local"; a property's value is its text, and the names of its child elements
// (a resourcetype's "DAV:|collection", …) are kept beside it.
struct DavMultistatus {
    struct Property {
        QString text;
        QStringList children;
        QStringList childHrefs;  // <href> elements inside the property (principal, home set)
    };
    struct Response {
        QString href;
        int status = 0;  // a response-level status (sync-collection reports removals so)
        // Only properties reported with a 2xx status.
        QHash<QString, Property> properties;
    };

    std::vector<Response> responses;
    QString syncToken;
    bool valid = false;

    static DavMultistatus parse(const QByteArray &body);
    // "HTTP/1.1 404 Not Found" → 404; 0 when unreadable.
    static int statusCode(const QString &statusLine);
};

namespace DavNames {
inline const QString dav = QStringLiteral("DAV:");
inline const QString caldav = QStringLiteral("urn:ietf:params:xml:ns:caldav");
inline const QString apple = QStringLiteral("http://apple.com/ns/ical/");
inline const QString ours = QStringLiteral("urn:x-quillory:");
inline QString key(const QString &ns, const char *local) { return ns + QLatin1Char('|') + QLatin1String(local); }
}  // namespace DavNames
