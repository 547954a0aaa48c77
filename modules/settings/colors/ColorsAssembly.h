#pragma once

#include "modules/settings/colors/ColorsKind.h"
#include "modules/settings/colors/ColorsModuleInput.h"
#include "modules/settings/packPicker/PackPickerAssembly.h"

// Builds "colors"; its screen is ColorsViewController.
using ColorsAssembly = PackPickerAssembly<ColorsKind>;
