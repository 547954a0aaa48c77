#pragma once

#include <QPainterPath>

#include <optional>

namespace kit {

// How a lifted item is drawn while it is dragged and as it drops: only what lies inside the
// visible path (item coordinates) shows. Without one the whole item shows.
struct DragPreviewParameters {
    std::optional<QPainterPath> visiblePath;
};

}  // namespace kit
