#pragma once

#include "platform/kit/application/UserInterfaceStyle.h"

// The theme every editor and picker screen is built with, from the user default
// "userInterfaceStyle": "systemLight" light, "systemDark" dark, anything else unspecified.
kit::UserInterfaceStyle editorInterfaceStyle();
