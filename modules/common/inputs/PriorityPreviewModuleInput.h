#pragma once

#include "modules/common/inputs/PriorityPreviewViewControllerDelegate.h"
#include "platform/kit/presentation/ViewControllerTransitioningDelegate.h"
#include "shell/core/ModuleInput.h"
#include "store/model/PriorityType.h"

#include <QUuid>

#include <memory>

// Opens the priority picker ("priorityPreview").
struct PriorityPreviewModuleInput : ModuleInput {
    PriorityPreviewModuleInput() = default;
    PriorityPreviewModuleInput(QUuid taskId, PriorityType selectedPriority,
                               std::shared_ptr<PriorityPreviewViewControllerDelegate> delegate,
                               std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate = nullptr)
        : taskId(taskId), selectedPriority(selectedPriority), delegate(std::move(delegate)),
          transitioningDelegate(std::move(transitioningDelegate))
    {
    }

    QUuid taskId;
    PriorityType selectedPriority = PriorityType::none;   // checked when the sheet opens
    std::shared_ptr<PriorityPreviewViewControllerDelegate> delegate;
    // Becomes the picker's transitioning delegate; none on the pad idiom. The picker's own link
    // to it is weak, so the input keeps it alive.
    std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate;
};
