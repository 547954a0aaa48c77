/*
 * Turns font, colour and image names into kit objects. A missing colour is fatal, while a missing
 * image yields null. The close and back setters share setNavigationImage(), then add a localized
 * accessible name, as they set no title a screen reader could speak.
 */
#include "ui/views/UiStyle.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/text/FontMetrics.h"

namespace uistyle {

bool isTablet()
{
    return kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
}

kit::Font scaled(const QString &name, double size, kit::TextStyle style)
{
    return kit::FontMetrics(style).scaledFont(kit::Font::named(name, size));
}

kit::Font byIdiom(const QString &name, double tabletSize, kit::TextStyle tabletStyle, double otherSize,
                  kit::TextStyle otherStyle)
{
    // With 17/body and 15/footnote, a tablet gets 17 scaled for body and any other device 15
    // scaled for footnote.
    return isTablet() ? scaled(name, tabletSize, tabletStyle) : scaled(name, otherSize, otherStyle);
}

kit::Color asset(const QString &name)
{
    if (auto color = kit::Color::named(name))
        return *color;
    // Must not return, as no colour is left to give back.
    foundation::fatalError(QStringLiteral("Missing colour asset ") + name);
}

kit::ImagePtr templateImage(const QString &name)
{
    const kit::ImagePtr image = kit::Image::named(name);
    // Template mode draws the image's shape in the button's tint, discarding its own colours.
    return image ? image->withRenderingMode(kit::Image::RenderingMode::alwaysTemplate) : nullptr;
}

void setNavigationImage(kit::Button &button, const QString &name)
{
    button.setImage(templateImage(name));
    button.setTintColor(asset(QStringLiteral("textColor")));
}

void setCloseImage(kit::Button &button)
{
    setNavigationImage(button, QStringLiteral("x"));
    button.setAccessibleName(foundation::localized(QStringLiteral("kClose")));
}

void setBackImage(kit::Button &button)
{
    setNavigationImage(button, QStringLiteral("chevron-left"));
    button.setAccessibleName(foundation::localized(QStringLiteral("kBack")));
}

}  // namespace uistyle
