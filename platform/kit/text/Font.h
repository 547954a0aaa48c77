#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace kit {

// A face by its PostScript-style name at a size in points. The names the screens
// use are mapped to the bundled free family through one alias table.
class Font {
public:
    enum class Weight { regular, medium, semibold, bold };

    // Stops the program when the face is not available: screens cannot be styled without it.
    static Font named(const QString &name, double pointSize);
    // Nothing when the face is not available.
    static std::optional<Font> withName(const QString &name, double pointSize);
    static Font systemFont(double pointSize, Weight weight = Weight::regular);
    static bool isAvailable(const QString &name);

    // Registers the bundled font files once (from the compiled-in resources, when present).
    static void registerBundledFonts();
    // Qt's own widgets (a menu, a line edit before its face is set) in the bundled family at
    // the platform's size: the same face as the screens, and no second family to load.
    static void useBundledFamilyForQtWidgets();

    const QString &fontName() const { return name_; }
    double pointSize() const { return pointSize_; }
    Font withSize(double pointSize) const;
    // Small capitals for lower-case letters.
    Font smallCaps() const;
    bool isSmallCaps() const { return smallCaps_; }

    // The Qt font, at the same nominal size (one point is one device-independent pixel).
    QFont qfont() const;

    bool operator==(const Font &other) const = default;

private:
    Font(QString name, QString family, Weight weight, double pointSize)
        : name_(std::move(name)), family_(std::move(family)), weight_(weight), pointSize_(pointSize) {}

    QString name_;
    QString family_;
    Weight weight_ = Weight::regular;
    double pointSize_ = 17;
    bool smallCaps_ = false;
};

}  // namespace kit
