#pragma once

#include "platform/kit/views/Color.h"

#include <QPointF>

namespace kit {

// A drop shadow under a view; no shadow while opacity is 0.
struct Shadow {
    Color color = Color::blackColor();
    double opacity = 0;
    QPointF offset{0, -3};
    double radius = 3;

    bool operator==(const Shadow &) const = default;
};

}  // namespace kit
