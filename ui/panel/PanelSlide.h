#pragma once

#include <memory>

namespace kit {
class TransitionContext;
class ViewPropertyAnimator;
}  // namespace kit

// The one slide both panel animations use: the moving view travels between its resting frame
// and that frame moved down by its own height, over 0.3 s, easing out.
namespace PanelSlide {
// Nothing when the context lacks the moving view or its controller.
std::shared_ptr<kit::ViewPropertyAnimator> makeAnimator(const std::shared_ptr<kit::TransitionContext> &context, bool presenting,
                                                        double duration);
// Starts the slide, or ends the transition at once when there is nothing to move.
void run(const std::shared_ptr<kit::TransitionContext> &context, bool presenting, double duration);
}  // namespace PanelSlide
