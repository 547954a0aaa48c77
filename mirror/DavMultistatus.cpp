/*
 * Turns the XML body of a WebDAV reply into plain values in one forward pass over a stream reader.
 * parse() tracks where it is with a pointer to the open response and two flags, and hands each
 * property element to readProperty(), which consumes it to its end tag. A propstat's properties
 * wait in a pending table until its end, because only then is its status surely known. Malformed
 * XML clears valid, though responses read before the error stay in the result.
 */
#include "mirror/DavMultistatus.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

int DavMultistatus::statusCode(const QString &statusLine)
{
    static const QRegularExpression re(QStringLiteral("^\\s*HTTP/\\S+\\s+(\\d{3})"));
    const auto m = re.match(statusLine);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

namespace {

QString nameOf(const QXmlStreamReader &x) { return x.namespaceUri().toString() + QLatin1Char('|') + x.name().toString(); }

// Reads one property element (the reader sits on its start) up to its end.
DavMultistatus::Property readProperty(QXmlStreamReader &x)
{
    // depth counts open elements, starting at 1 for the property itself, so the loop stops right
    // after the property's own end tag.
    DavMultistatus::Property p;
    int depth = 1;
    while (depth > 0 && !x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            // Only direct children are listed by name; comp elements add their name attribute at
            // any depth, so comp name="VTODO" also yields "comp:VTODO".
            if (depth == 1)
                p.children << nameOf(x);
            if (x.name() == QLatin1String("comp"))
                p.children << QStringLiteral("comp:") + x.attributes().value(QStringLiteral("name")).toString();
            if (x.namespaceUri() == DavNames::dav && x.name() == QLatin1String("href")) {
                p.childHrefs << x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                continue;  // readElementText consumed the end
            }
            // An href never gets here: its end tag is already consumed, so counting it would keep
            // depth above zero and swallow the elements after the property.
            ++depth;
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        } else if (t == QXmlStreamReader::Characters || t == QXmlStreamReader::EntityReference) {
            if (depth == 1)
                p.text += x.text();
        }
    }
    if (p.children.isEmpty())
        p.text = p.text.trimmed();
    return p;
}

}  // namespace

DavMultistatus DavMultistatus::parse(const QByteArray &body)
{
    DavMultistatus out;
    QXmlStreamReader x(body);
    Response *current = nullptr;
    QHash<QString, Property> pending;
    int pendingStatus = 0;
    bool inPropstat = false, inProp = false;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const bool isDav = x.namespaceUri() == DavNames::dav;
            const auto n = x.name();
            // Must come before the other tests: any element inside prop is a property, even one
            // called href or status. readProperty() eats its end tag too, so nested names cannot
            // disturb the flags.
            if (inProp) {
                const QString key = nameOf(x);
                pending.insert(key, readProperty(x));
                continue;
            }
            if (isDav && n == QLatin1String("multistatus")) {
                out.valid = true;
            } else if (isDav && n == QLatin1String("response")) {
                out.responses.emplace_back();
                current = &out.responses.back();
            } else if (isDav && n == QLatin1String("href") && current && !inPropstat) {
                current->href = x.readElementText().trimmed();
            } else if (isDav && n == QLatin1String("status")) {
                const int code = statusCode(x.readElementText());
                if (inPropstat)
                    pendingStatus = code;
                else if (current)
                    current->status = code;
            } else if (isDav && n == QLatin1String("propstat")) {
                inPropstat = true;
                pending.clear();
                // Zero stands for no readable status, and such a propstat is dropped at its end.
                pendingStatus = 0;
            } else if (isDav && n == QLatin1String("prop") && inPropstat) {
                inProp = true;
            } else if (isDav && n == QLatin1String("sync-token") && !current) {
                out.syncToken = x.readElementText().trimmed();
            }
        } else if (t == QXmlStreamReader::EndElement) {
            const bool isDav = x.namespaceUri() == DavNames::dav;
            const auto n = x.name();
            if (isDav && n == QLatin1String("prop")) {
                inProp = false;
            } else if (isDav && n == QLatin1String("propstat")) {
                inPropstat = false;
                // A propstat with 200 is merged into the response; one with 404 only names
                // properties the server lacks, so it is left out.
                if (current && pendingStatus >= 200 && pendingStatus < 300)
                    for (auto it = pending.begin(); it != pending.end(); ++it)
                        current->properties.insert(it.key(), it.value());
            } else if (isDav && n == QLatin1String("response")) {
                current = nullptr;
            }
        }
    }
    if (x.hasError())
        out.valid = false;
    return out;
}
