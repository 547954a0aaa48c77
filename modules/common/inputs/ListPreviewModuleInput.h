#pragma once

#include "modules/common/inputs/ListPreviewViewControllerDelegate.h"
#include "platform/kit/presentation/ViewControllerTransitioningDelegate.h"
#include "shell/core/ModuleInput.h"

#include <QUuid>

#include <memory>
#include <optional>

// Opens the target-list picker ("listPreview").
struct ListPreviewModuleInput : ModuleInput {
    ListPreviewModuleInput() = default;
    ListPreviewModuleInput(QUuid taskId, std::optional<QUuid> listId,
                           std::shared_ptr<ListPreviewViewControllerDelegate> delegate,
                           std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate = nullptr)
        : taskId(taskId), listId(std::move(listId)), delegate(std::move(delegate)),
          transitioningDelegate(std::move(transitioningDelegate))
    {
    }

    QUuid taskId;                  // kept; the picker does not otherwise use it
    std::optional<QUuid> listId;   // the task's current list; none: the Inbox
    std::shared_ptr<ListPreviewViewControllerDelegate> delegate;
    std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate;   // none on the pad idiom
};
