#pragma once

#include "shell/core/ModuleInput.h"
#include "store/model/UserStateSettings.h"

#include <functional>
#include <memory>
#include <optional>

namespace kit { class ViewController; }

// What the scene needs to know of the two column modules: how to make their inputs and how to
// tell that the registry built the right kind of screen. The modules' own types live above the
// shell core, so the application fills this in where it registers them.
struct SceneColumns {
    using Controller = std::shared_ptr<kit::ViewController>;

    // The home module's input, with the screen to restore (or none).
    std::function<std::shared_ptr<ModuleInput>(const std::optional<UserStateSettings> &restored)> homeInput;
    // True when the built controller is the home screen.
    std::function<bool(const Controller &)> isHome;
    // The Today list's input for the second column, the home screen as its delegate.
    std::function<std::shared_ptr<ModuleInput>(const Controller &home)> todayListInput;
    // True when the built controller is the Today list.
    std::function<bool(const Controller &)> isTodayList;

    // The program's own: the home and Today modules' input and controller types.
    static SceneColumns standard();
};
