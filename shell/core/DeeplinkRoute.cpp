#include "shell/core/DeeplinkRoute.h"

namespace {
bool isSchemeStart(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isSchemeChar(QChar c) { return isSchemeStart(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'; }

QString decoded(QStringView text) { return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8())); }
}  // namespace

const QString &DeeplinkRoute::programScheme()
{
    static const QString scheme = QStringLiteral("quillory");
    return scheme;
}

DeeplinkRoute DeeplinkRoute::parse(const QString &url)
{
    DeeplinkRoute out;
    QStringView rest(url);

    // Drop the fragment and the query: routing never reads them.
    if (const auto hash = rest.indexOf(u'#'); hash >= 0)
        rest = rest.left(hash);
    if (const auto query = rest.indexOf(u'?'); query >= 0)
        rest = rest.left(query);

    // A colon ends a scheme only when the text starts with a letter and valid scheme characters
    // fill the gap; otherwise the text stays whole, as in "/a:b".
    const auto colon = rest.indexOf(u':');
    if (colon > 0 && isSchemeStart(rest[0])) {
        bool valid = true;
        for (qsizetype i = 1; i < colon; ++i)
            if (!isSchemeChar(rest[i])) {
                valid = false;
                break;
            }
        const auto slash = rest.indexOf(u'/');
        if (valid && (slash < 0 || slash > colon)) {
            out.scheme = rest.left(colon).toString();
            rest = rest.mid(colon + 1);
        }
    }

    if (rest.startsWith(u"//")) {
        rest = rest.mid(2);
        auto end = rest.indexOf(u'/');
        if (end < 0)
            end = rest.size();
        QStringView authority = rest.left(end);
        rest = rest.mid(end);
        // User info ends at the last "@", so "u@v@list" leaves "list".
        if (const auto at = authority.lastIndexOf(u'@'); at >= 0)
            authority = authority.mid(at + 1);
        // Brackets are handled before the port search, since the address inside has colons:
        // "[::1]:80" gives "::1".
        if (authority.startsWith(u'[')) {
            const auto close = authority.indexOf(u']');
            authority = close > 0 ? authority.mid(1, close - 1) : authority.mid(1);
        } else if (const auto port = authority.lastIndexOf(u':'); port >= 0) {
            authority = authority.left(port);
        }
        if (!authority.isEmpty())
            out.host = decoded(authority);
    }
    // Decoding comes after splitting, so an encoded "%2F" or "%3F" becomes plain text and can't
    // shift a boundary.
    out.path = decoded(rest);
    return out;
}

QString DeeplinkRoute::route() const
{
    QString prefix;
    if (scheme && *scheme == programScheme() && host)
        prefix = QStringLiteral("/") + *host;
    return prefix + path;
}
