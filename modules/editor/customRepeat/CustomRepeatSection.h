#pragma once

#include <QHashFunctions>

// The kinds of groups of the custom rule editor's table, in their order.
struct CustomRepeat {
    enum class Section { frequency, frequencyValues, every, everyValues, info, weekdays, datePicker };
};
