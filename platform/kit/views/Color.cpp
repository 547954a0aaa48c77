/*
 * Makes colours that hold a light and a dark value, from number components, hex text or a name
 * looked up in the shared colour table. Built-in values are written as 0xRRGGBBAA and unpacked by
 * one helper, which the hex parser uses too. The standard colours that go through the table ask it
 * again on each call, and resolved() later picks one of the two values for a style.
 */
#include "platform/kit/views/Color.h"

#include "platform/kit/views/ColorAssets.h"

#include <algorithm>

namespace kit {
namespace {
QColor hex(unsigned rgba)
{
    // Alpha sits in the lowest byte, unlike Qt's own QRgb, which has it in the highest, so the
    // bytes are passed one by one. 0x3c3c4399 gives red 0x3c, green 0x3c, blue 0x43 and alpha 0x99
    // (153 of 255).
    return QColor(int((rgba >> 24) & 0xff), int((rgba >> 16) & 0xff), int((rgba >> 8) & 0xff), int(rgba & 0xff));
}
Color pair(unsigned light, unsigned dark)
{
    return Color(hex(light), hex(dark));
}
// The app's colour table is the one source; the built-in pair only stands in when it lacks the name.
Color asset(const char *name, unsigned light, unsigned dark)
{
    if (auto c = ColorAssets::shared().color(QString::fromLatin1(name)))
        return *c;
    return pair(light, dark);
}
int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
}  // namespace

Color Color::rgba(double red, double green, double blue, double alpha)
{
    QColor c;
    // Clamped first, so a component outside 0…1 becomes the nearest end of the range.
    c.setRgbF(float(std::clamp(red, 0.0, 1.0)), float(std::clamp(green, 0.0, 1.0)),
              float(std::clamp(blue, 0.0, 1.0)), float(std::clamp(alpha, 0.0, 1.0)));
    return Color(c);
}

Color Color::white(double white, double alpha)
{
    return rgba(white, white, white, alpha);
}

std::optional<Color> Color::named(const QString &name)
{
    return ColorAssets::shared().color(name);
}

std::optional<Color> Color::fromHex(const QString &text)
{
    // "#" and eight characters read as a scanner reads a hex number: white space skipped, an
    // optional "0x", then hex digits up to the first other character ("#12zzzzzz" is 0x12).
    if (text.size() != 9 || text.at(0) != QLatin1Char('#'))
        return std::nullopt;
    qsizetype i = 1;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool read = false;
    if (i < text.size() && text.at(i) == QLatin1Char('0')) {
        // A leading zero already counts as a number: "#0zzzzzzz" reads as 0, which is fully
        // transparent black, and not as nothing.
        read = true;
        ++i;
        if (i < text.size() && (text.at(i) == QLatin1Char('x') || text.at(i) == QLatin1Char('X')))
            ++i;
    }
    unsigned value = 0;
    for (; i < text.size(); ++i) {
        const int d = hexDigit(text.at(i));
        if (d < 0)
            break;
        // Digits fill from the low end, so fewer than eight leave the high bytes zero: "#0x123456"
        // gives red 0, green 0x12, blue 0x34 and alpha 0x56. At most eight digits can follow the
        // "#", so the shift loses none.
        value = (value << 4) | unsigned(d);
        read = true;
    }
    if (!read)
        return std::nullopt;
    return Color(hex(value));
}

// The standard named colours, with the values they fall back to.
Color Color::label() { return asset("labelColor", 0x000000ff, 0xffffffff); }
Color Color::secondaryLabel() { return asset("secondaryLabelColor", 0x3c3c4399, 0xebebf599); }
Color Color::tertiaryLabel() { return asset("tertiaryLabelColor", 0x3c3c434d, 0xebebf54d); }
Color Color::systemBackground() { return asset("systemBackgroundColor", 0xffffffff, 0x000000ff); }
// Does not ask the colour table, so an entry there has no effect on it.
Color Color::secondarySystemBackground() { return pair(0xf2f2f7ff, 0x1c1c1eff); }
Color Color::systemFill() { return pair(0x78788033, 0x7878805c); }
Color Color::secondarySystemFill() { return asset("secondarySystemFillColor", 0x78788029, 0x78788052); }
Color Color::tertiarySystemFill() { return asset("tertiarySystemFillColor", 0x7676801f, 0x7676803d); }
Color Color::quaternarySystemFill() { return asset("quaternarySystemFillColor", 0x74748014, 0x7676802e); }
Color Color::systemGray() { return asset("systemGray", 0x8e8e93ff, 0x8e8e93ff); }
Color Color::systemRed() { return asset("systemRed", 0xff3b30ff, 0xff453aff); }
Color Color::systemOrange() { return asset("systemOrange", 0xff9500ff, 0xff9f0aff); }
Color Color::systemBlue() { return asset("systemBlue", 0x007affff, 0x0a84ffff); }
Color Color::systemGreen() { return asset("systemGreen", 0x34c759ff, 0x30d158ff); }
Color Color::separator() { return pair(0x3c3c434a, 0x54545899); }
Color Color::lightGray() { return asset("lightGray", 0xaaaaaaff, 0xaaaaaaff); }
Color Color::whiteColor() { return asset("white", 0xffffffff, 0xffffffff); }
Color Color::blackColor() { return asset("black", 0x000000ff, 0x000000ff); }
Color Color::clear() { return Color(); }

QColor Color::resolved(UserInterfaceStyle style) const
{
    return style == UserInterfaceStyle::dark ? dark_ : light_;
}

Color Color::withAlphaComponent(double alpha) const
{
    Color c = *this;
    const float a = float(std::clamp(alpha, 0.0, 1.0));
    c.light_.setAlphaF(a);
    c.dark_.setAlphaF(a);
    // The values no longer match the asset's, and a name left in place would also count in
    // operator==.
    c.name_.clear();
    return c;
}

bool Color::operator==(const Color &other) const
{
    // Names count as well as values, and rgba() compares at eight bits a channel, so finer
    // differences are ignored.
    return name_ == other.name_ && light_.rgba() == other.light_.rgba() && dark_.rgba() == other.dark_.rgba();
}

}  // namespace kit
