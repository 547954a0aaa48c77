#pragma once

#include "store/model/HomeViewType.h"

#include <QString>

#include <cstdint>
#include <optional>

// The count shown on a home entry: nothing for no open task, the bare number in rows, the
// number with its plural text in the grid.
std::optional<QString> homeCountText(std::int64_t count, HomeViewType homeViewType);
