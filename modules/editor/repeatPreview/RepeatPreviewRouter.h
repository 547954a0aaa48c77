/*
 * Declares the picker's single way onward, to the custom rule editor.
 */
#pragma once

#include "modules/editor/repeatPreview/IRepeatPreviewRouter.h"
#include "shell/core/ITransitionHandler.h"

// Pushes the custom rule editor inside the sheet's own navigation.
class RepeatPreviewRouter final : public IRepeatPreviewRouter {
public:
    // The handler decides where the push lands, so it must be the one for the sheet's own
    // navigation controller.
    explicit RepeatPreviewRouter(std::shared_ptr<ITransitionHandler> transitionHandler)
        : transitionHandler(std::move(transitionHandler))
    {
    }
    void openCustomRepeat(const std::shared_ptr<CustomRepeatModuleInput> &input) override;
    std::shared_ptr<ITransitionHandler> transitionHandler;
};
