#pragma once

#include "platform/foundation/Date.h"

#include <optional>
#include <vector>

// Order values for a list the user has put in a new order. The tasks that already stand in
// ascending order (the longest such run, not necessarily adjacent) keep their values; only the
// others get new ones, placed between their neighbours, so a drag writes the rows it moved and
// not the whole list. A task after the last kept one gets the current instant (or just after its
// neighbour). When two neighbours leave no room, every task is renumbered from `now` on.
namespace ManualOrder {
// One entry per task, in the new order: the new value, or nothing where the old one stays.
std::vector<std::optional<foundation::Date>> reassign(const std::vector<foundation::Date> &current,
                                                      foundation::Date now);
// The orders of the tasks before and after a place in the new order (nothing at an end).
struct Neighbours {
    std::optional<foundation::Date> previous{};
    std::optional<foundation::Date> next{};
};
// The value for one task put between two neighbours of the new order, by the same rules:
// nothing when the neighbours leave no room between them.
std::optional<foundation::Date> between(const Neighbours &neighbours, foundation::Date now);
}  // namespace ManualOrder
