#pragma once

#include "modules/settings/packPicker/PackPickerModuleInput.h"

struct ColorsKind;

// Opens "colors" for a list or a built-in view.
using ColorsModuleInput = PackPickerModuleInput<ColorsKind>;
