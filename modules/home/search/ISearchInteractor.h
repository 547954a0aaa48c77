#pragma once

#include "modules/home/search/SearchDTO.h"
#include "modules/common/rowactions/ISwipeActionsInteractable.h"
#include "modules/common/rowactions/ITasksActionsInteractable.h"

#include <QString>

class ISearchInteractor : public ISwipeActionsInteractable, public ITasksActionsInteractable {
public:
    ~ISearchInteractor() override = default;
    virtual void updateTask(const SearchDTO::UpdateTask::Request &request) = 0;
    // `screenClass` is the runtime class name of the screen that became visible.
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
