#pragma once

#include "store/model/PriorityType.h"

#include <QUuid>

// Receives the priority the user picked. The priority comes first.
class PriorityPreviewViewControllerDelegate {
public:
    virtual ~PriorityPreviewViewControllerDelegate() = default;
    virtual void priorityPreviewDidSelectPriority(PriorityType priority, const QUuid &taskId) = 0;
};
