#pragma once

#include "platform/kit/EdgeInsets.h"
#include "platform/kit/Font.h"

#include <QPointer>
#include <QString>

#include <initializer_list>

namespace kit {
class DatePicker;
class ImageView;
class Label;
}  // namespace kit

// The look the editor's rows share.
namespace editorcells {

constexpr double separatorLeft = 24;

// A nib that left an outlet unconnected cannot be shown: stop at once, naming it.
[[noreturn]] void missingOutlet(const char *name);

template <typename T>
T &outlet(const QPointer<T> &view, const char *name)
{
    if (!view)
        missingOutlet(name);
    return *view;
}

// 17 pt for the body style on the tablet idiom, 15 pt for the footnote style elsewhere; the
// idiom is read at every call.
kit::Font rowFont();
// 15 pt for the footnote style on every idiom (explanations and wheel rows).
kit::Font footnoteFont();
kit::EdgeInsets rowSeparatorInset();
// At least `minimum`, more when a larger text size needs it.
double fittingRowHeight(double minimum, std::initializer_list<const kit::Label *> labels);

// Text in the asset "textColor" (the label's default when the table lacks it).
void setTextColor(kit::Label &label);
// "check-small" in system green.
void styleCheckMark(kit::ImageView &imageView);
// "chevron-right-small" in system grey, mirrored in right-to-left layouts.
void styleChevron(kit::ImageView &imageView);
// The picker's content sits at the leading edge of the row.
void alignToLeadingEdge(kit::DatePicker &picker);

}  // namespace editorcells
