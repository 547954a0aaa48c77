#pragma once

#include "modules/tasklists/list/ListState.h"

// The user list's state with no list id.
struct InboxListState : ListState {
    InboxListState() { listSettingsType = ListSettingsType::inbox; }
};
