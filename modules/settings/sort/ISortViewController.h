/*
 * What the presenter needs from the sort screen: one call that replaces all groups.
 */
#pragma once

#include "modules/settings/sort/SortViewModel.h"
#include "ui/binding/Group.h"

#include <vector>

class ISortViewController {
public:
    /* Two sections: the sort type and its direction. */
    enum class Section { sort, ascending };
    using SortGroup = Group<Section, SortViewModel>;

    virtual ~ISortViewController() = default;
    virtual void displayData(std::vector<SortGroup> groups) = 0;
};
