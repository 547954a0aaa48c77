#pragma once

#include "modules/tasklists/list/IListInteractor.h"

// The Inbox is the user list screen over other records: its interface adds nothing.
using IInboxListInteractor = IListInteractor;
