#pragma once

#include <QString>

// App-wide in-process notification names, posted on the default centre with no object or user info.
namespace NotificationName {
inline const QString &listScrollStarted()
{
    static const QString name = QStringLiteral("ru.quillory.listScrollStarted");
    return name;
}
inline const QString &taskUpdated()
{
    static const QString name = QStringLiteral("ru.quillory.taskUpdated");
    return name;
}
inline const QString &searchDidClosed()
{
    static const QString name = QStringLiteral("ru.quillory.searchDidClosed");
    return name;
}
inline const QString &sharedGroupUpdated()
{
    static const QString name = QStringLiteral("ru.quillory.sharedGroupUpdated");
    return name;
}
inline const QString &willPresentNotification()
{
    static const QString name = QStringLiteral("ru.quillory.willPresentNotification");
    return name;
}
}  // namespace NotificationName
