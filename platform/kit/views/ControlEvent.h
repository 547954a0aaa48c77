/*
 * Gives each control event its own bit, so that a target can register for several events in one
 * ControlEvents mask and be tested against the single event being sent.
 */
#pragma once

#include <QFlags>

namespace kit {

enum class ControlEvent : unsigned {
    touchDown = 1u << 0,
    touchDownRepeat = 1u << 1,
    touchDragInside = 1u << 2,
    touchDragOutside = 1u << 3,
    touchDragEnter = 1u << 4,
    touchDragExit = 1u << 5,
    touchUpInside = 1u << 6,
    touchUpOutside = 1u << 7,
    touchCancel = 1u << 8,
    valueChanged = 1u << 12,
    primaryActionTriggered = 1u << 13,
    editingDidBegin = 1u << 16,
    editingChanged = 1u << 17,
    editingDidEnd = 1u << 18,
    editingDidEndOnExit = 1u << 19,
};
Q_DECLARE_FLAGS(ControlEvents, ControlEvent)
Q_DECLARE_OPERATORS_FOR_FLAGS(ControlEvents)

}  // namespace kit
