/*
 * Pairs a numbered failure code, invalidTrigger unless set otherwise, with a textual description.
 */
#pragma once

#include <QString>

namespace usernotifications {

struct NotificationError {
    enum class Code : int { invalidTrigger = 1, storageFailed = 2 };

    Code code = Code::invalidTrigger;
    QString localizedDescription;
};

}  // namespace usernotifications
