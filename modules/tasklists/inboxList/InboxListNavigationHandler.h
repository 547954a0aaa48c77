#pragma once

#include "shell/core/INavigationHandler.h"

// Every URL routed here opens the Inbox: whatever is presented goes first.
class InboxListNavigationHandler : public INavigationHandler {
public:
    std::vector<Transition> transitions(const Deeplink &deeplink) override;
};
