#pragma once

#include <QFlags>

namespace kit {

// normal is the empty set.
enum class ControlStateFlag : unsigned { highlighted = 1u << 0, disabled = 1u << 1, selected = 1u << 2, focused = 1u << 3 };
Q_DECLARE_FLAGS(ControlState, ControlStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ControlState)

inline constexpr ControlState controlStateNormal() { return ControlState(); }

}  // namespace kit
