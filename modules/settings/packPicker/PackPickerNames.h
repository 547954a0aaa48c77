#pragma once

#include <QLatin1String>

// What a pack picker is called: its module, its storyboard, the class name it logs and prints,
// and the localisation key of its bar's title.
struct PackPickerNames {
    QLatin1String module;
    QLatin1String storyboard;
    QLatin1String screen;
    QLatin1String titleKey;
};
