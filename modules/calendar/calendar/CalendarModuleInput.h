#pragma once

#include "shell/core/ModuleInput.h"

// Opens "calendar"; carries nothing.
struct CalendarModuleInput : ModuleInput {};
