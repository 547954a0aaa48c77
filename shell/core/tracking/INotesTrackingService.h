/*
 * Lets the notes screen's appearance be reported through an abstract tracker.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class INotesTrackingService {
public:
    virtual ~INotesTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
};
