#pragma once

namespace kit {

// Light or dark appearance; unspecified follows whatever is above (window, then the desktop).
enum class UserInterfaceStyle { unspecified = 0, light = 1, dark = 2 };

}  // namespace kit
