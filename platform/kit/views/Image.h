#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

namespace kit {

class Image;
using ImagePtr = std::shared_ptr<const Image>;

// A picture by name: an SVG from the compiled-in icons (":/icons/<name>.svg") or
// illustrations (":/images/<name>.svg"), or a bitmap made in code. Icons default to
// template rendering (drawn in the tint colour of the view that shows them).
class Image {
public:
    enum class RenderingMode { automatic = 0, alwaysOriginal = 1, alwaysTemplate = 2 };

    // Nothing for a name with no picture. Loaded pictures are cached; safe off the main thread.
    static ImagePtr named(const QString &name);
    static ImagePtr fromQImage(const QImage &image, double scale = 1.0);
    // Vector art; nothing when the data is not a valid SVG. Not cached.
    static ImagePtr fromSvgData(const QByteArray &svg, bool templateByDefault, const QString &name = QString());
    // For tests: forget cached pictures.
    static void clearCache();

    const QString &name() const { return name_; }
    // Size in points.
    QSizeF size() const { return size_; }
    RenderingMode renderingMode() const { return mode_; }
    bool isTemplate() const;
    ImagePtr withRenderingMode(RenderingMode mode) const;

    // Pixels for a target size in device pixels; a template picture is filled with `tint`
    // (keeping its alpha), an original one ignores it.
    QImage render(const QSize &pixelSize, const QColor &tint = QColor()) const;
    // Starts the same render on a thread of its own and returns at once: a `render` asked later
    // finds the pixels made, or waits only for what is left of them. Never blocks the caller.
    void renderAhead(const QSize &pixelSize, const QColor &tint = QColor()) const;
    // Whether pixels for that size and tint are made.
    bool hasRender(const QSize &pixelSize, const QColor &tint = QColor()) const;
    // Returns once every render asked ahead so far is done.
    static void waitForRendersAhead();

private:
    struct Source;
    Image() = default;
    QString renderKey(const QSize &pixelSize, const QColor &tint) const;
    // Vector art of a size already known.
    static ImagePtr svgImage(const QByteArray &svg, QSizeF size, bool templateByDefault, const QString &name);

    QString name_;
    QSizeF size_;
    RenderingMode mode_ = RenderingMode::automatic;
    bool templateByDefault_ = false;
    std::shared_ptr<Source> source_;
};

}  // namespace kit
