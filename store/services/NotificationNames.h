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
// Unlike the others, posted with user info: a store problem the user is to be told of (StoreProblemLog).
inline const QString &storeProblemReported()
{
    static const QString name = QStringLiteral("ru.quillory.storeProblemReported");
    return name;
}
// Posted with user info too, on the main queue after a save failed and its context was rolled
// back: the screens show the stored state again. "taskIds": the ids (QStringList) of the tasks
// the save would have inserted, changed or deleted.
inline const QString &storeSaveFailed()
{
    static const QString name = QStringLiteral("ru.quillory.storeSaveFailed");
    return name;
}
}  // namespace NotificationName
