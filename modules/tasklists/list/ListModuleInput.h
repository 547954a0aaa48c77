#pragma once

#include "modules/tasklists/list/ListViewControllerDelegate.h"
#include "shell/core/ModuleInput.h"
#include "store/model/ListSettingsType.h"

#include <QUuid>

#include <memory>

// Opens the screen of one user list ("list").
struct ListModuleInput : ModuleInput {
    ListModuleInput() = default;
    ListModuleInput(QUuid listId, ListSettingsType listSettingsType, std::shared_ptr<ListViewControllerDelegate> delegate)
        : listId(listId), listSettingsType(listSettingsType), delegate(std::move(delegate))
    {
    }

    QUuid listId;
    ListSettingsType listSettingsType = ListSettingsType::plain;
    // Held strongly; when it is also an adaptive-presentation delegate, a swiped-away sheet reaches it.
    std::shared_ptr<ListViewControllerDelegate> delegate;
};
