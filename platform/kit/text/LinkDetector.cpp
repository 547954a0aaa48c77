#include "platform/kit/text/LinkDetector.h"

#include <QRegularExpression>

namespace kit {

std::vector<LinkDetector::Link> LinkDetector::detect(const QString &text)
{
    // Every link the pattern finds has one of these; most titles have none, and are not run
    // through the pattern (nor is it compiled for them).
    if (!text.contains(u'@') && !text.contains(QLatin1String("://"))
        && !text.contains(QLatin1String("www."), Qt::CaseInsensitive)
        && !text.contains(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return {};
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w@.\-])(?:(?:https?://|www\.)[^\s<>"'`]+|mailto:[^\s<>"'`]+|[A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(?:\.[A-Za-z0-9\-]+)+))"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<Link> links;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString found = m.captured(0);
        // Closing punctuation belongs to the sentence, not the link.
        while (!found.isEmpty() && QStringLiteral(".,;:!?)]}").contains(found.back()))
            found.chop(1);
        if (found.isEmpty())
            continue;
        QString address = found;
        const QString lower = found.toLower();
        if (lower.startsWith(QLatin1String("www.")))
            address = QStringLiteral("https://") + found;
        else if (!lower.startsWith(QLatin1String("http://")) && !lower.startsWith(QLatin1String("https://"))
                 && !lower.startsWith(QLatin1String("mailto:")))
            address = QStringLiteral("mailto:") + found;
        const QUrl url(address, QUrl::StrictMode);
        if (!url.isValid() || !isOpenable(url))
            continue;
        if (url.scheme().startsWith(QLatin1String("http")) && url.host().isEmpty())
            continue;
        links.push_back(Link{int(m.capturedStart(0)), int(found.size()), url});
    }
    return links;
}

bool LinkDetector::isOpenable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"));
}

}  // namespace kit
