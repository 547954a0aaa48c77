/*
 * Gives table and grid cells their shared fonts, colours, heights and small pictures, and stops
 * the program when a nib left an outlet empty. The functions keep no state: each works on the
 * views passed in. Cells call the styling ones while loading, and the measuring ones when a height
 * is wanted.
 */
#include "ui/cells/common/CellLook.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "ui/cells/common/DirectionalImageView.h"
#include "ui/views/UiStyle.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLayout>

#include <algorithm>
#include <cmath>

namespace celllook {

void missingOutlet(const char *name)
{
    foundation::fatalError(QStringLiteral("Outlet %1 is not connected").arg(QLatin1String(name)));
}

void requireOutlets(const char *cellName, std::initializer_list<const QWidget *> outlets)
{
    // The message names the cell but not the outlet, because the list holds bare pointers.
    for (const QWidget *outlet : outlets) {
        if (!outlet)
            foundation::fatalError(QStringLiteral("%1: an outlet is not connected in its nib").arg(QLatin1String(cellName)));
    }
}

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
    return {0, separatorLeft, 0, 0};
}

double fittingRowHeight(double minimum, std::initializer_list<const kit::Label *> labels)
{
    double height = minimum;
    for (const kit::Label *label : labels) {
        // Adds 12 above and below the tallest font. With a minimum of 52, a font height of 30.2
        // gives 31 + 24 = 55, while one of 20 gives 44 and the row stays at 52. Null labels are
        // skipped.
        if (label)
            height = std::max(height, std::ceil(QFontMetricsF(label->font().qfont()).height()) + 2 * 12.0);
    }
    return height;
}

namespace {

// Qt passes a widget's new size hint up to its parent's layout only once the widget is shown, so
// a cell measured before it is shown would give the sizes its layouts cached when it was built
// (an empty caption, a subtitle not yet hidden). Every cache is dropped, deepest first.
void dropCachedSizes(QWidget &root)
{
    // findChildren lists a parent before its children, so walking the list backwards reaches the
    // children first.
    const QList<QWidget *> descendants = root.findChildren<QWidget *>();
    for (auto it = descendants.crbegin(); it != descendants.crend(); ++it) {
        (*it)->updateGeometry();
        if (QLayout *layout = (*it)->layout())
            layout->invalidate();
    }
    if (QLayout *layout = root.layout())
        layout->invalidate();
}

}  // namespace

int fittingHeight(kit::CollectionViewCell &cell, int width)
{
    // Must come before any size is read below, or the answer could be that of the texts the cell
    // was built with.
    dropCachedSizes(cell);
    cell.resize(width, cell.height());
    // A layout that wraps text has a height that depends on the width; otherwise the plain size
    // hint is used.
    int height = cell.hasHeightForWidth() ? cell.heightForWidth(width) : cell.sizeHint().height();
    if (const kit::View *content = cell.contentView()) {
        height = std::max(height, content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height());
        height = std::max(height, content->minimumSizeHint().height());
    }
    // An invalid size hint has a height of -1, which becomes 0 here.
    return std::max(height, 0);
}

std::optional<kit::Color> assetColor(const std::optional<QString> &name)
{
    if (!name)
        return std::nullopt;
    return kit::Color::named(*name);
}

void setTextColor(kit::Label &label, const QString &asset)
{
    if (auto color = kit::Color::named(asset))
        label.setTextColor(*color);
}

void styleTitle(kit::Label &label)
{
    label.setFont(rowFont());
    setTextColor(label);
    // Clears any placeholder text, so nothing shows before the first bind.
    label.setText(QString());
}

void showCheckMark(kit::ImageView &imageView)
{
    imageView.setImage(uistyle::templateImage(QStringLiteral("check-small")));
    imageView.setTintColor(kit::Color::systemGreen());
}

namespace {

// Drawn at three pixels a point, as the template assets are.
kit::ImagePtr mirroredTemplate(const kit::ImagePtr &image)
{
    const QSizeF points = image->size();
    // Three pixels a point: 8 by 14 points become 24 by 42 pixels, and the scale of 3.0 below
    // turns them back into 8 by 14 points. An empty size still gives one pixel each way.
    const QSize pixels(qMax(1, int(points.width() * 3)), qMax(1, int(points.height() * 3)));
    kit::ImagePtr mirrored = kit::Image::fromQImage(image->render(pixels, Qt::black).mirrored(true, false), 3.0);
    // The new image needs the template mode set again so that the tint colours it; if it could not
    // be made, the unmirrored one is used.
    return mirrored ? mirrored->withRenderingMode(kit::Image::RenderingMode::alwaysTemplate) : image;
}

}  // namespace

void showChevron(kit::ImageView &imageView)
{
    kit::ImagePtr chevron = uistyle::templateImage(QStringLiteral("chevron-right-small"));
    // Only one of the two branches may mirror, since flipping the picture and the drawing would
    // cancel out.
    if (auto *directional = dynamic_cast<DirectionalImageView *>(&imageView))
        directional->setFlipsForRightToLeftLayoutDirection(true);
    else if (chevron && QGuiApplication::layoutDirection() == Qt::RightToLeft)
        chevron = mirroredTemplate(chevron);
    imageView.setImage(chevron);
    imageView.setTintColor(kit::Color::systemGray());
}

}  // namespace celllook
