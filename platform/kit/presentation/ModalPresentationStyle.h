/*
 * Names the ways a view controller can be presented, each with an explicit value.
 */
#pragma once

namespace kit {

enum class ModalPresentationStyle {
    automatic = -2,
    none = -1,
    fullScreen = 0,
    pageSheet = 1,
    formSheet = 2,
    currentContext = 3,
    custom = 4,
    overFullScreen = 5,
    overCurrentContext = 6,
    popover = 7,
};

}  // namespace kit
