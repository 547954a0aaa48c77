#pragma once

#include "shell/core/IStateRestorationService.h"
#include "store/model/UserStateSettings.h"

class StateRestorationService final : public IStateRestorationService {
public:
    std::optional<QVariantMap> restorationState() const override;
    void saveRestorationState(const QString &moduleName, const std::optional<QUuid> &listId = std::nullopt) override;
    void clearRestorationState() override;

    // The screen a stored entry names: Today, Inbox, or a user list with a valid id; nothing otherwise.
    static std::optional<UserStateSettings> userStateSettings(const std::optional<QVariantMap> &entry);

    static const QString &defaultsKey();
};
