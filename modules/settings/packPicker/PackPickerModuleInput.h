#pragma once

#include "shell/core/ModuleInput.h"
#include "store/model/ListSettingsType.h"

#include <QUuid>

#include <optional>

// Opens a pack picker for a user list (its id, plain) or a built-in view (no id, today or inbox).
// One type per kind, so an assembly turns down the other picker's input.
template <class Kind>
struct PackPickerModuleInput final : ModuleInput {
    PackPickerModuleInput(std::optional<QUuid> listId, ListSettingsType listSettingsType)
        : listId(listId)
        , listSettingsType(listSettingsType)
    {}

    std::optional<QUuid> listId;
    ListSettingsType listSettingsType;
};
