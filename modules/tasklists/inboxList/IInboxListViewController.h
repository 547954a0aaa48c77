#pragma once

#include "modules/tasklists/list/IListViewController.h"

// The Inbox is the user list screen over other records: its interface adds nothing.
using IInboxListViewController = IListViewController;
