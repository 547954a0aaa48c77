#pragma once

#include "modules/settings/packPicker/PackPickerModuleInput.h"

struct IconsKind;

// Opens "icons" for a list or a built-in view.
using IconsModuleInput = PackPickerModuleInput<IconsKind>;
