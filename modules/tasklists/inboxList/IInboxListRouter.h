#pragma once

#include "modules/tasklists/list/IListRouter.h"

// The Inbox is the user list screen over other records: its interface adds nothing.
using IInboxListRouter = IListRouter;
