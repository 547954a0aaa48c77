#pragma once

#include "modules/settings/icons/IconsKind.h"
#include "modules/settings/icons/IconsModuleInput.h"
#include "modules/settings/packPicker/PackPickerAssembly.h"

// Builds "icons"; its screen is IconsViewController.
using IconsAssembly = PackPickerAssembly<IconsKind>;
