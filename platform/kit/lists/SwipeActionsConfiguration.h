#pragma once

#include "platform/kit/lists/ContextualAction.h"

#include <memory>
#include <vector>

namespace kit {

// The actions one edge of a row reveals, first action outermost.
struct SwipeActionsConfiguration {
    std::vector<ContextualActionPtr> actions;
    bool performsFirstActionWithFullSwipe = true;
};
using SwipeActionsConfigurationPtr = std::shared_ptr<SwipeActionsConfiguration>;

enum class SwipeEdge { leading = 0, trailing = 1 };

}  // namespace kit
