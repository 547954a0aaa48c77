#pragma once

#include "shell/core/INavigationHandler.h"

// Opens a user list from "list?listId=<id>": nothing without a usable id.
class ListNavigationHandler : public INavigationHandler {
public:
    std::vector<Transition> transitions(const Deeplink &deeplink) override;
};
