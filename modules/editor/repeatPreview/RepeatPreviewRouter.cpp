/*
 * Opens the custom rule editor by handing a push transition to the transition handler; without a
 * handler the call does nothing.
 */
#include "modules/editor/repeatPreview/RepeatPreviewRouter.h"

#include "modules/editor/customRepeat/CustomRepeatModuleInput.h"

void RepeatPreviewRouter::openCustomRepeat(const std::shared_ptr<CustomRepeatModuleInput> &input)
{
    if (transitionHandler)
        transitionHandler->perform(Transition(TransitionType::Push{Module(QStringLiteral("customRepeat")), input, true}));
}
