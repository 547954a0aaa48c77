#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class IListSettingsTrackingService {
public:
    virtual ~IListSettingsTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
    virtual void trackColor() const = 0;
    virtual void trackIcon() const = 0;
    // "colors" or "icons"; without a type the event carries an empty table.
    virtual void trackMore(const std::optional<QString> &type) const = 0;
    virtual void trackToggleCompletedTasks() const = 0;
    virtual void trackToggleOverdueTasks() const = 0;
    virtual void trackRemoveList() const = 0;
};
