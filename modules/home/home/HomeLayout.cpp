/*
 * Keeps one shared instance of each layout, built on first use; an empty type is unequal to grid
 * and gives rows.
 */
#include "modules/home/home/HomeLayout.h"

#include "modules/home/home/HomeGridLayout.h"
#include "modules/home/home/HomeRowsLayout.h"

const HomeLayout &HomeLayout::of(std::optional<HomeViewType> type)
{
    static const HomeRowsLayout rows;
    static const HomeGridLayout grid;
    if (type == HomeViewType::grid)
        return grid;
    return rows;
}
