#pragma once

#include "shell/core/ModuleInput.h"

// The search module is opened with nothing: the home screen feeds it text afterwards.
struct SearchModuleInput : ModuleInput {
};
