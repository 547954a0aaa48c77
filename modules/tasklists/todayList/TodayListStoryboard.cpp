/*
 * Makes the Today screen available to the nib registry by name, through a factory that creates a
 * new controller for each instantiation.
 */
#include "modules/tasklists/todayList/TodayListStoryboard.h"

#include "modules/tasklists/todayList/TodayListViewController.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/InterfaceKitNibs.h"

void registerTodayListStoryboard()
{
    registerInterfaceKitNibs();
    auto &bundle = kit::NibRegistry::shared();
    // Returning early keeps the factory that is already registered under this name.
    if (bundle.hasStoryboard(QStringLiteral("TodayList")))
        return;
    bundle.registerStoryboard(QStringLiteral("TodayList"), [] { return std::make_shared<TodayListViewController>(); });
}

// The storyboard's scene: the task-list scene under this screen's identifiers.
void TodayListViewController::loadView()
{
    buildScene(QStringLiteral("TodayListViewController"));
}
