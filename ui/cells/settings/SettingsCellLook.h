#pragma once

#include "platform/kit/EdgeInsets.h"
#include "platform/kit/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

#include <QString>

class QWidget;

// The look shared by the settings cells. The idiom is read at each call, that is each
// time a cell is loaded.
namespace settingscells {

// "AvenirNext-Medium" 17 for body text on the tablet idiom, 15 for footnotes elsewhere.
kit::Font rowFont();
// "AvenirNext-Medium" 15 for footnotes on the tablet idiom, 13 for caption 2 elsewhere.
kit::Font captionFont();
kit::EdgeInsets rowSeparatorInset();
// Primary text: the font, the colour asset "textColor" (the label's default without it), no text.
void styleTitle(kit::Label &label);
// "check-small" in the system green.
void showCheckMark(kit::ImageView &imageView);
// "chevron-right-small" in the system grey, mirrored when the layout runs right to left.
void showChevron(kit::ImageView &imageView);
// A missing outlet means the nib is broken: nothing can be shown, so stop.
void requireOutlets(const char *cellName, std::initializer_list<const QWidget *> outlets);

}  // namespace settingscells
