/*
 * Supplies the functions through which Home creates inputs for the screens it opens and recognises
 * which list a view controller shows. Inputs that take a home get its bridge from
 * HomeDelegateBridge::of, so the screens opened from one live home report through the same object.
 */
#include "app/HomeModuleWiring.h"

#include "modules/calendar/calendar/CalendarModuleInput.h"
#include "modules/settings/newList/NewListModuleInput.h"
#include "modules/settings/settings/SettingsModuleInput.h"
#include "modules/tasklists/inboxList/InboxListModuleInput.h"
#include "modules/tasklists/list/ListInteractor.h"
#include "modules/tasklists/list/ListModuleInput.h"
#include "modules/tasklists/list/ListViewController.h"
#include "modules/tasklists/todayList/TodayListModuleInput.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "app/HomeDelegateBridge.h"

HomeModuleLinks homeModuleLinks()
{
    HomeModuleLinks links;
    // The bridge is looked up when the input is made, not when the links are built.
    links.todayListInput = [](ListSettingsType type, HomeModuleLinks::Home home) {
        return std::make_shared<TodayListModuleInput>(type, HomeDelegateBridge::of(home));
    };
    links.inboxListInput = [](ListSettingsType type, HomeModuleLinks::Home home) {
        return std::make_shared<InboxListModuleInput>(type, HomeDelegateBridge::of(home));
    };
    links.listInput = [](QUuid listId, ListSettingsType type, HomeModuleLinks::Home home) {
        return std::make_shared<ListModuleInput>(listId, type, HomeDelegateBridge::of(home));
    };
    links.newListInput = [](HomeModuleLinks::Home home) {
        return std::make_shared<NewListModuleInput>(HomeDelegateBridge::of(home));
    };
    links.settingsInput = [](HomeModuleLinks::Home home) {
        return std::make_shared<SettingsModuleInput>(HomeDelegateBridge::of(home));
    };
    // The calendar takes no home, so no bridge is involved.
    links.calendarInput = [] { return std::make_shared<CalendarModuleInput>(); };
    // Today is answered from the controller's type alone and carries no list id. A list needs its
    // interactor's state; until that is set, or for an unrecognised controller, the result is
    // empty.
    links.shownList = [](const kit::ViewController &vc) -> std::optional<UserStateSettings> {
        if (dynamic_cast<const TodayListViewController *>(&vc))
            return UserStateSettings{std::nullopt, ListSettingsType::today};
        if (const auto *list = dynamic_cast<const ListViewController *>(&vc))
            if (const auto interactor = std::dynamic_pointer_cast<ListInteractor>(list->interactor))
                if (interactor->state)
                    return UserStateSettings{interactor->state->listId, interactor->state->listSettingsType};
        return std::nullopt;
    };
    return links;
}
