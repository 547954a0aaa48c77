#pragma once

#include "store/model/PriorityType.h"

// The priority the sheet opened on; it does not change while the sheet is open.
class PriorityPreviewState {
public:
    explicit PriorityPreviewState(PriorityType selectedPriority) : selectedPriority(selectedPriority) {}
    PriorityType selectedPriority;
};
