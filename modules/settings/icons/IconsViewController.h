#pragma once

#include "modules/settings/icons/IconsKind.h"
#include "modules/settings/icons/IconsModuleInput.h"
#include "modules/settings/packPicker/PackPickerScreen.h"

// Every icon pack, its title and five icons; a tap writes the icon at once.
using IconsViewController = PackPickerScreen<IconsKind>;
