/*
 * Supplies the fonts, separator inset, title style and accessory images for settings cells. Fonts
 * depend on the device idiom, and images are templates coloured through the image view's tint. The
 * one derived image is the chevron, which is redrawn and flipped for right-to-left layouts.
 */
#include "ui/cells/settings/SettingsCellLook.h"

#include "platform/foundation/Fatal.h"
#include "ui/views/UiStyle.h"

#include <QGuiApplication>

namespace settingscells {

kit::Font rowFont()
{
    return uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body, 15, kit::TextStyle::footnote);
}

kit::Font captionFont()
{
    return uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 15, kit::TextStyle::footnote, 13, kit::TextStyle::caption2);
}

kit::EdgeInsets rowSeparatorInset()
{
    // The 24 equals the left margin that layoutRow() gives the row's content.
    return {0, 24, 0, 0};
}

void styleTitle(kit::Label &label)
{
    label.setFont(rowFont());
    if (auto color = kit::Color::named(QStringLiteral("textColor")))
        label.setTextColor(*color);
    // Clears any placeholder, so the label stays empty until a binding sets its text.
    label.setText(QString());
}

void showCheckMark(kit::ImageView &imageView)
{
    imageView.setImage(uistyle::templateImage(QStringLiteral("check-small")));
    imageView.setTintColor(kit::Color::systemGreen());
}

void showChevron(kit::ImageView &imageView)
{
    kit::ImagePtr chevron = uistyle::templateImage(QStringLiteral("chevron-right-small"));
    if (chevron && QGuiApplication::layoutDirection() == Qt::RightToLeft) {
        const QSizeF points = chevron->size();
        // Three pixels per point: 7.5 by 12 points gives 22 by 36 pixels, as the cast drops the
        // fraction. At least 1 pixel is kept each way.
        const QSize pixels(qMax(1, int(points.width() * 3)), qMax(1, int(points.height() * 3)));
        kit::ImagePtr mirrored = kit::Image::fromQImage(chevron->render(pixels, Qt::black).mirrored(true, false), 3.0);
        // The new bitmap has to be made a template again to take the tint; if it could not be
        // made, the unmirrored chevron stays.
        chevron = mirrored ? mirrored->withRenderingMode(kit::Image::RenderingMode::alwaysTemplate) : chevron;
    }
    imageView.setImage(chevron);
    imageView.setTintColor(kit::Color::systemGray());
}

void requireOutlets(const char *cellName, std::initializer_list<const QWidget *> outlets)
{
    for (const QWidget *outlet : outlets) {
        if (!outlet)
            foundation::fatalError(QStringLiteral("%1: an outlet is not connected in its nib").arg(QLatin1String(cellName)));
    }
}

}  // namespace settingscells
