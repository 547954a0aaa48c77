#pragma once

#include "ui/binding/Item.h"

#include <vector>

// One section of a screen's table content: which section it is and its rows in order.
template <typename Section, typename Payload>
struct Group {
    Section section;
    std::vector<Item<Payload>> items;
};
