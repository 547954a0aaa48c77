#include "ui/taskrow/TitleLinks.h"

#include <QRegularExpression>

bool isOpenableLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid())
        return false;
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

std::vector<QUrl> detectTitleLinks(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("\\b(?:https?://[^\\s<>\"]+|mailto:[^\\s<>\"]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::vector<QUrl> links;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        QString candidate = it.next().captured(0);
        // Trailing punctuation belongs to the sentence, not the address.
        while (!candidate.isEmpty() && QStringLiteral(".,;:!?)]}'").contains(candidate.back()))
            candidate.chop(1);
        const QUrl url(candidate, QUrl::StrictMode);
        if (isOpenableLink(url))
            links.push_back(url);
    }
    return links;
}
