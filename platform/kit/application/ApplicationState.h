/*
 * Names the program's three activity states and fixes their numeric values.
 */
#pragma once

namespace kit {

enum class ApplicationState { active = 0, inactive = 1, background = 2 };

}  // namespace kit
