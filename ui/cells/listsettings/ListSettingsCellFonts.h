#pragma once

#include "platform/kit/text/Font.h"

// The face only the list-settings grid uses. It reads the interface idiom when called, so a
// cell picks it up as it is loaded.
namespace listsettingsfonts {

// The list's name in the editable title field.
kit::Font name();

}  // namespace listsettingsfonts
