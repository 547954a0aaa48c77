#pragma once

#include "shell/core/ModuleInput.h"
#include "store/model/ListSettingsType.h"
#include "store/model/UserStateSettings.h"

#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class HomeViewController;

namespace kit {
class ViewController;
}

// What the home screen needs of the modules it opens but does not own: the inputs of
// "todayList", "inboxList", "list", "newList", "settings" and "calendar" (each with the home
// screen as the delegate that hears the opened screen's reports), and which list a shown
// screen is. The composition fills it from those modules' own types; an opening without a
// maker opens nothing.
struct HomeModuleLinks {
    using Home = std::weak_ptr<HomeViewController>;

    std::function<std::shared_ptr<ModuleInput>(ListSettingsType, Home)> todayListInput;
    std::function<std::shared_ptr<ModuleInput>(ListSettingsType, Home)> inboxListInput;
    std::function<std::shared_ptr<ModuleInput>(QUuid listId, ListSettingsType, Home)> listInput;
    std::function<std::shared_ptr<ModuleInput>(Home)> newListInput;
    std::function<std::shared_ptr<ModuleInput>(Home)> settingsInput;
    std::function<std::shared_ptr<ModuleInput>()> calendarInput;
    // The list a Today, Inbox or list screen shows; nothing for any other screen.
    std::function<std::optional<UserStateSettings>(const kit::ViewController &)> shownList;
};
