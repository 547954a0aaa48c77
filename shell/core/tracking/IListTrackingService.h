#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class IListTrackingService {
public:
    virtual ~IListTrackingService() = default;
    // The list screens share this value: "Today List", "Inbox List" or "List".
    virtual void trackScreenShown(const QString &screenName, const QString &screenClass) const = 0;
    virtual void trackCalendarPreviewSwipeAction() const = 0;
    virtual void trackLocalNotificationsPreviewSwipeAction() const = 0;
    virtual void trackRepeatPeriodPreviewSwipeAction() const = 0;
    virtual void trackNotesSwipeAction() const = 0;
    virtual void trackRemoveTaskSwipeAction() const = 0;
};
