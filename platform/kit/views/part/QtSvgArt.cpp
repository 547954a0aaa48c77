// The SVG library's one visible symbol: the table the kit opens it for (views/SvgPart.h).
#include "platform/kit/views/SvgPart.h"

#include <QSvgRenderer>

namespace {

bool measure(const QByteArray &svg, QSizeF *size)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return false;
    *size = renderer.defaultSize().isValid() ? QSizeF(renderer.defaultSize()) : renderer.viewBoxF().size();
    return true;
}

void render(const QByteArray &svg, QPainter *painter, const QRectF &bounds)
{
    QSvgRenderer renderer(svg);
    renderer.render(painter, bounds);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const void *quillory_svg_part()
{
    static const kit::svgpart::Table table{kit::svgpart::version, measure, render};
    return &table;
}
