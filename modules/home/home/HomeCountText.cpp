/*
 * Drops counts below 1 first, then picks bare digits or tasksCountText() by the layout.
 */
#include "modules/home/home/HomeCountText.h"

#include "store/model/TasksCountText.h"

std::optional<QString> homeCountText(std::int64_t count, HomeViewType homeViewType)
{
    if (count < 1)
        return std::nullopt;
    if (homeViewType == HomeViewType::row)
        return QString::number(count);
    return tasksCountText(count);
}
