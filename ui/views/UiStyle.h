#pragma once

#include "platform/kit/controls/Button.h"
#include "platform/kit/views/Color.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/TextStyle.h"

#include <QString>

// Shared styling helpers of the interface kit.
namespace uistyle {

bool isTablet();
// The named face at `size`, following the user's text size for `style`.
kit::Font scaled(const QString &name, double size, kit::TextStyle style);
// One size and style on the tablet idiom, another elsewhere.
kit::Font byIdiom(const QString &name, double tabletSize, kit::TextStyle tabletStyle, double otherSize,
                  kit::TextStyle otherStyle);
// A colour asset; stops the program when the table lacks it (the app cannot be drawn without).
kit::Color asset(const QString &name);
kit::ImagePtr templateImage(const QString &name);

// Bar-button images: the named template image for the normal state, tinted "textColor".
void setNavigationImage(kit::Button &button, const QString &name);
void setCloseImage(kit::Button &button);
void setBackImage(kit::Button &button);

}  // namespace uistyle
