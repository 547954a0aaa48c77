#pragma once

#include "platform/foundation/UserDefaults.h"

#include <memory>

// The app-group defaults shared with the today widget.
class GroupDataManager {
public:
    static constexpr const char *suiteName = "group.com.palvertin.quillory.sharingForTodayExtension";
    // Task ids (text) of the tasks the widget completed.
    static constexpr const char *taskIdsKey = "taskIds";

    static GroupDataManager &shared();

    // The app-group suite; nothing when it cannot be opened.
    std::shared_ptr<foundation::UserDefaults> sharedDefaults() const;

private:
    GroupDataManager() = default;
};
