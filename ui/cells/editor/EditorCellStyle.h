#pragma once

#include "platform/kit/text/Font.h"

namespace kit {
class DatePicker;
}  // namespace kit

// The parts of the editor rows' look no other cells share.
namespace editorcells {

// 15 pt for the footnote style on every idiom (explanations and wheel rows).
kit::Font footnoteFont();
// The picker's content sits at the leading edge of the row.
void alignToLeadingEdge(kit::DatePicker &picker);

}  // namespace editorcells
