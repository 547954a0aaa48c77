#pragma once

#include "store/model/SortType.h"

#include <QString>

// The display settings of any list, user list or built-in view, in one shape. Never stored as such.
struct CommonListSettings {
    QString color;
    QString icon;
    bool isHideCompletedTasks = false;
    bool showOverdueTasks = false;
    SortType sort = SortType::manual;
    bool ascending = true;

    friend bool operator==(const CommonListSettings &, const CommonListSettings &) = default;
};
