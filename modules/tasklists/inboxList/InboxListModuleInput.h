#pragma once

#include "modules/tasklists/inboxList/InboxListViewControllerDelegate.h"
#include "shell/core/ModuleInput.h"
#include "store/model/ListSettingsType.h"

#include <memory>

// Opens the Inbox ("inboxList"). There is no list id.
struct InboxListModuleInput : ModuleInput {
    InboxListModuleInput() = default;
    InboxListModuleInput(ListSettingsType listSettingsType, std::shared_ptr<InboxListViewControllerDelegate> delegate)
        : listSettingsType(listSettingsType), delegate(std::move(delegate))
    {
    }

    ListSettingsType listSettingsType = ListSettingsType::inbox;   // the built-in settings row it reads and writes
    // Held strongly; when it is also an adaptive-presentation delegate, a swiped-away sheet reaches it.
    std::shared_ptr<InboxListViewControllerDelegate> delegate;
};
