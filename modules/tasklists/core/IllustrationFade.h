#pragma once

#include "platform/kit/views/LayoutConstraint.h"

namespace kit {
class StackView;
class View;
}  // namespace kit

// The empty-state picture of a task list fades in with the bar's title stack, which then sits
// centred in the bar; once the picture has faded out the stack slides back below the bar.
namespace IllustrationFade {
inline constexpr double duration = 0.3;
void apply(kit::View *container, kit::StackView *stack, const kit::LayoutConstraintPtr &stackCenterY,
           const kit::LayoutConstraintPtr &barHeight, bool show, bool animated);
}  // namespace IllustrationFade
