#pragma once

#include "modules/settings/colors/ColorsKind.h"
#include "modules/settings/colors/ColorsModuleInput.h"
#include "modules/settings/packPicker/PackPickerScreen.h"

// Every colour pack, its title and five swatches; a tap writes the colour at once.
using ColorsViewController = PackPickerScreen<ColorsKind>;
