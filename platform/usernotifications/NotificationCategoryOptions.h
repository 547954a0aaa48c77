/*
 * Gives notification categories a type-checked set of option flags, holding one flag with value 1.
 */
#pragma once

#include <QFlags>

namespace usernotifications {

enum class NotificationCategoryOption : unsigned {
    customDismissAction = 1u << 0,
};
Q_DECLARE_FLAGS(NotificationCategoryOptions, NotificationCategoryOption)

}  // namespace usernotifications

Q_DECLARE_OPERATORS_FOR_FLAGS(usernotifications::NotificationCategoryOptions)
