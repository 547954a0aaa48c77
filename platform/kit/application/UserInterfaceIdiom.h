/*
 * Numbers the kinds of device an interface can target; 4 is skipped.
 */
#pragma once

namespace kit {

enum class UserInterfaceIdiom { unspecified = -1, phone = 0, pad = 1, tv = 2, carPlay = 3, mac = 5 };

}  // namespace kit
