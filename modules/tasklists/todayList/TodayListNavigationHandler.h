#pragma once

#include "shell/core/INavigationHandler.h"

// Brings the Today screen forward for a "todayList" URL, with the task editor over it when the
// URL asks for a new task.
class TodayListNavigationHandler final : public INavigationHandler {
public:
    std::vector<Transition> transitions(const Deeplink &deeplink) override;
};
