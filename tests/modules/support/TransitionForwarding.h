#pragma once

#include "shell/core/ITransitionHandler.h"

#include <type_traits>
#include <variant>

namespace moduletest {

// Hands a present, push or show step to the handler's own entry points, as the real handler
// does; false for every other kind of step.
inline bool forwardTransition(ITransitionHandler &handler, const ITransition &transition)
{
    return std::visit(
        [&handler](const auto &step) {
            using T = std::decay_t<decltype(step)>;
            if constexpr (std::is_same_v<T, TransitionType::Present>) {
                handler.present(step.module, step.input, step.animated);
                return true;
            } else if constexpr (std::is_same_v<T, TransitionType::Push>) {
                handler.push(step.module, step.input, step.animated);
                return true;
            } else if constexpr (std::is_same_v<T, TransitionType::Show>) {
                handler.show(step.module, step.input);
                return true;
            } else {
                return false;
            }
        },
        transition.transitionType());
}

}  // namespace moduletest
