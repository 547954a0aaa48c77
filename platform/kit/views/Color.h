#pragma once

#include "platform/kit/application/UserInterfaceStyle.h"

#include <QColor>
#include <QString>

#include <optional>

namespace kit {

// A colour that may differ between light and dark appearance. Plain colours have
// one value for both. Named colours come from the asset table (ColorAssets).
class Color {
public:
    Color() = default;  // clear
    explicit Color(const QColor &any) : light_(any), dark_(any) {}
    Color(const QColor &light, const QColor &dark) : light_(light), dark_(dark) {}

    static Color rgba(double red, double green, double blue, double alpha = 1.0);
    static Color white(double white, double alpha = 1.0);

    // An asset from the colour table; nothing when the table has no such name.
    static std::optional<Color> named(const QString &name);
    // "#RRGGBBAA" with exactly eight hexadecimal digits; nothing for any other text.
    static std::optional<Color> fromHex(const QString &text);

    // The platform's named colours, each with a light and a dark value.
    static Color label();
    static Color secondaryLabel();
    static Color tertiaryLabel();
    static Color systemBackground();
    static Color secondarySystemBackground();
    static Color systemFill();
    static Color secondarySystemFill();
    static Color tertiarySystemFill();
    static Color quaternarySystemFill();
    static Color systemGray();
    static Color systemRed();
    static Color systemOrange();
    static Color systemBlue();
    static Color systemGreen();
    static Color separator();
    static Color lightGray();
    static Color whiteColor();
    static Color blackColor();
    static Color clear();

    // The value for a style; unspecified reads as light.
    QColor resolved(UserInterfaceStyle style) const;
    // Fully opaque in the light and the dark appearance alike.
    bool isOpaque() const { return light_.alpha() == 255 && dark_.alpha() == 255; }
    QColor lightValue() const { return light_; }
    QColor darkValue() const { return dark_; }
    // The same colour with its alpha replaced (0…1) in both appearances.
    Color withAlphaComponent(double alpha) const;
    // The asset name it came from; empty for colours made in code.
    const QString &assetName() const { return name_; }

    bool operator==(const Color &other) const;
    bool operator!=(const Color &other) const { return !(*this == other); }

private:
    friend class ColorAssets;
    QColor light_ = QColor(0, 0, 0, 0);
    QColor dark_ = QColor(0, 0, 0, 0);
    QString name_;
};

}  // namespace kit
