#pragma once

#include <QString>
#include <QUuid>
#include <QVariantMap>
#include <optional>

// The one remembered list screen, in the user default "restoration".
class IStateRestorationService {
public:
    virtual ~IStateRestorationService() = default;
    // The stored entry when it is a dictionary; nothing when missing or of another type.
    virtual std::optional<QVariantMap> restorationState() const = 0;
    virtual void saveRestorationState(const QString &moduleName, const std::optional<QUuid> &listId = std::nullopt) = 0;
    virtual void clearRestorationState() = 0;
};
