/*
 * Abstract interface of the theme screen as its presenter sees it, with the grouping of its rows.
 */
#pragma once

#include "modules/settings/appearance/AppearanceViewModel.h"
#include "ui/binding/Group.h"

#include <vector>

class IAppearanceViewController {
public:
    /* Tells what a group is about, not where it stands: homeViewType is 1 here, yet its group is
       at index 2, after two theme groups. */
    enum class Section : int { theme = 0, homeViewType = 1 };
    using AppearanceGroup = Group<Section, AppearanceViewModel>;

    virtual ~IAppearanceViewController() = default;
    virtual void displayData(std::vector<AppearanceGroup> groups) = 0;
    virtual void displaySelectedTheme(AppearanceGroup group) = 0;
};
