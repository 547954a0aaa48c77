/*
 * A tracking service that drops each completion report, for tests that do not look at tracking.
 */
#pragma once

#include "store/services/ITasksTrackingService.h"

#include <optional>

namespace moduletest {

class NoTasksTracking final : public ITasksTrackingService {
public:
    void trackCompleteTask(const std::optional<QVariantMap> &) const override {}
};

}  // namespace moduletest
