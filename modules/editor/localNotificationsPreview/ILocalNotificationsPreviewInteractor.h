/*
 * What the reminder picker's screen asks of its logic: data and screen tracking.
 */
#pragma once

#include <QString>

class ILocalNotificationsPreviewInteractor {
public:
    virtual ~ILocalNotificationsPreviewInteractor() = default;
    virtual void loadData() = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
