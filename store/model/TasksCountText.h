#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The count of a list's tasks for its cell and header: absent below 1, else the number,
// a space and the plural text of "tasks count" for it.
std::optional<QString> tasksCountText(std::int64_t count);
