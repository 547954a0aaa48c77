#pragma once

#include "shell/core/ModuleInput.h"
#include "store/model/ListSettingsType.h"

#include <QUuid>

#include <optional>

// Opens "icons" for a user list (its id, plain) or a built-in view (no id, today or inbox).
struct IconsModuleInput final : ModuleInput {
    IconsModuleInput(std::optional<QUuid> listId, ListSettingsType listSettingsType) : listId(listId), listSettingsType(listSettingsType) {}

    std::optional<QUuid> listId;
    ListSettingsType listSettingsType;
};
