#pragma once

#include "modules/common/inputs/ListSettingsViewControllerDelegate.h"
#include "shell/core/ModuleInput.h"
#include "store/model/ListSettingsType.h"

#include <QUuid>

#include <memory>
#include <optional>

// Opens the list settings sheet ("listSettings") for a user list (by id) or a built-in view.
struct ListSettingsModuleInput : ModuleInput {
    ListSettingsModuleInput() = default;
    ListSettingsModuleInput(std::optional<QUuid> listId, ListSettingsType listSettingsType,
                            std::weak_ptr<ListSettingsViewControllerDelegate> delegate = {})
        : listId(std::move(listId)), listSettingsType(listSettingsType), delegate(std::move(delegate))
    {
    }

    std::optional<QUuid> listId;
    ListSettingsType listSettingsType = ListSettingsType::plain;
    std::weak_ptr<ListSettingsViewControllerDelegate> delegate;
};
