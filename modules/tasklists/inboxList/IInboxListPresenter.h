#pragma once

#include "modules/tasklists/list/IListPresenter.h"

// The Inbox is the user list screen over other records: its interface adds nothing.
using IInboxListPresenter = IListPresenter;
