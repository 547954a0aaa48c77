#pragma once

#include "platform/kit/views/Color.h"

#include <QPointF>

#include <vector>

namespace kit {

// A linear gradient painted as a view's background. Points are in the unit square
// of the view (0,0 top-left; 1,1 bottom-right); locations default to even spacing.
struct Gradient {
    std::vector<Color> colors;
    std::vector<double> locations;
    QPointF startPoint{0.5, 0};
    QPointF endPoint{0.5, 1};

    bool operator==(const Gradient &) const = default;
};

}  // namespace kit
