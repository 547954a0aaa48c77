#pragma once

#include "shell/core/ModuleInput.h"

// Opens "acknowledgments".
struct AcknowledgmentsModuleInput final : ModuleInput {};
