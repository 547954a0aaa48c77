#pragma once

#include "modules/tasklists/list/ListRouter.h"

// The user list's router: "newTask", "listSettings" and the row pickers, presented by name.
class InboxListRouter : public ListRouter {
public:
    using ListRouter::ListRouter;
};
