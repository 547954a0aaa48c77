#pragma once

#include "modules/settings/listSettings/ListSettingsViewControllerDelegate.h"
#include "shell/core/ModuleInput.h"
#include "store/ListSettingsType.h"

#include <QUuid>

#include <memory>
#include <optional>

// Opens "listSettings" for a user list (its id, plain) or a built-in view (no id).
struct ListSettingsModuleInput final : ModuleInput {
    ListSettingsModuleInput(std::optional<QUuid> listId, ListSettingsType listSettingsType,
                            std::weak_ptr<ListSettingsViewControllerDelegate> delegate = {})
        : listId(listId), listSettingsType(listSettingsType), delegate(std::move(delegate)) {}

    std::optional<QUuid> listId;
    ListSettingsType listSettingsType;
    std::weak_ptr<ListSettingsViewControllerDelegate> delegate;
};
