/*
 * Decides from the scheme and the host or path alone, without looking anything up, whether a link
 * may be opened.
 */
#include "ui/taskrow/TitleLinks.h"

bool isOpenableLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid())
        return false;
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}
