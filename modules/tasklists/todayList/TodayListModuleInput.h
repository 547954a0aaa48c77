#pragma once

#include "modules/tasklists/todayList/TodayListViewControllerDelegate.h"
#include "shell/core/ModuleInput.h"
#include "store/model/ListSettingsType.h"

#include <memory>

// Opens the Today screen ("todayList"). The delegate, when there is one, is also meant to hear
// the swipe-away of a presented Today screen (an adaptive presentation controller delegate).
struct TodayListModuleInput : ModuleInput {
    TodayListModuleInput() = default;
    TodayListModuleInput(ListSettingsType listSettingsType, std::weak_ptr<TodayListViewControllerDelegate> delegate)
        : listSettingsType(listSettingsType), delegate(std::move(delegate))
    {
    }

    ListSettingsType listSettingsType = ListSettingsType::today;
    // Weak: the owner outlives the screen it opened.
    std::weak_ptr<TodayListViewControllerDelegate> delegate;
};
