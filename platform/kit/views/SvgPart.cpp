/*
 * Measures and draws SVG data through a function table from a separately loaded library, which
 * table() opens once and keeps for both calls.
 */
#include "platform/kit/views/SvgPart.h"

#include "platform/foundation/LibraryPart.h"

#include <QtGlobal>

#include <mutex>

namespace kit::svgpart {
namespace {

const Table *table()
{
    static std::once_flag opened;
    static const Table *found = nullptr;
    // Runs once even when several threads ask together. A failure is kept as well, so later calls
    // draw nothing and do not try again.
    std::call_once(opened, [] {
        QString why;
        const auto *part = static_cast<const Table *>(foundation::openLibraryPart(libraryName, entryName, &why));
        if (part && part->version == version)
            found = part;
        else
            qWarning("Vector pictures cannot be drawn: %s", qPrintable(part ? QStringLiteral("another version") : why));
    });
    return found;
}

}  // namespace

std::optional<QSizeF> measure(const QByteArray &svg)
{
    QSizeF size;
    const Table *part = table();
    if (!part || !part->measure(svg, &size))
        return std::nullopt;
    return size;
}

void render(const QByteArray &svg, QPainter &painter, const QRectF &bounds)
{
    if (const Table *part = table())
        part->render(svg, &painter, bounds);
}

}  // namespace kit::svgpart
