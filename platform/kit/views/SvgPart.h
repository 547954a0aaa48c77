#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>

#include <optional>

class QPainter;

namespace kit::svgpart {

// Vector art is drawn by Qt SVG, in a library of the program's own (views/part/, built as
// libquillory-svg.so) that is opened at the first picture measured or drawn, on the thread that
// does it: a start loads Qt SVG off the window's thread, when the first icon is drawn.
struct Table {
    int version;
    // False when the data is no valid SVG.
    bool (*measure)(const QByteArray &svg, QSizeF *size);
    void (*render)(const QByteArray &svg, QPainter *painter, const QRectF &bounds);
};

inline constexpr int version = 1;
inline constexpr const char *libraryName = "libquillory-svg.so";
inline constexpr const char *entryName = "quillory_svg_part";

// The document's own size (else its view box's); nothing when it is no valid SVG, or when the
// library cannot be opened (said once on the console).
std::optional<QSizeF> measure(const QByteArray &svg);
void render(const QByteArray &svg, QPainter &painter, const QRectF &bounds);

}  // namespace kit::svgpart
