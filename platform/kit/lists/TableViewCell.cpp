/*
 * Keeps the visual state of one table row and paints it. The setters store a value and request a
 * repaint; drawContent later reads the stored values. The content view fills the whole cell, and
 * its layout is asked first when the row's height is measured.
 */
#include "platform/kit/lists/TableViewCell.h"

#include <QLayout>
#include <QPainter>

namespace kit {

TableViewCell::TableViewCell(QWidget *parent)
    : View(parent), contentView_(new View)
{
    addSubview(contentView_);
    setAttribute(Qt::WA_Hover);
}

void TableViewCell::prepareForReuse()
{
    // These setters are virtual, so a subclass's overrides run here too. Selection style and
    // separator settings carry over to the next use.
    setSelected(false);
    setHighlighted(false);
    setTranslation(QPointF());
    setAlpha(1.0);
}

void TableViewCell::setSelected(bool selected, bool)
{
    selected_ = selected;
    update();
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    highlighted_ = highlighted;
    update();
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    selectionStyle_ = style;
    update();
}

void TableViewCell::setSeparatorInset(const EdgeInsets &inset)
{
    separatorInset_ = inset;
    update();
}

void TableViewCell::setSeparatorShown(bool shown, const Color &color)
{
    // Setting the same values again costs no repaint.
    if (shown == separatorShown_ && color == separatorColor_)
        return;
    separatorShown_ = shown;
    separatorColor_ = color;
    update();
}

double TableViewCell::fittingHeight(double width)
{
    const int w = qMax(0, int(width));
    // The content view's layout wins over one set on the cell itself. Fractional widths are cut,
    // so 320.7 is measured as 320.
    for (QWidget *candidate : {static_cast<QWidget *>(contentView_), static_cast<QWidget *>(this)}) {
        if (QLayout *l = candidate->layout()) {
            if (l->hasHeightForWidth())
                return l->totalHeightForWidth(w);
            return l->totalSizeHint().height();
        }
    }
    if (hasHeightForWidth())
        return heightForWidth(w);
    const QSizeF intrinsic = intrinsicContentSize();
    // A negative height means no intrinsic size; zero is accepted as an answer.
    if (intrinsic.height() >= 0)
        return intrinsic.height();
    return 44;
}

void TableViewCell::layoutSubviews()
{
    contentView_->setFrame(bounds());
    View::layoutSubviews();
}

void TableViewCell::drawContent(QPainter &painter)
{
    const UserInterfaceStyle style = traitCollection().userInterfaceStyle;
    if ((selected_ || highlighted_) && selectionStyle_ != SelectionStyle::none)
        painter.fillRect(bounds(), Color::systemFill().resolved(style));
    if (separatorShown_) {
        const QRectF r = bounds();
        // One device pixel: 0.5 at a pixel ratio of 2. Drawn after the fill, so the line stays
        // visible on a selected row.
        const double hairline = 1.0 / qMax(1.0, devicePixelRatioF());
        painter.fillRect(QRectF(r.left() + separatorInset_.left, r.bottom() - hairline,
                                r.width() - separatorInset_.left - separatorInset_.right, hairline),
                         separatorColor_.resolved(style));
    }
}

}  // namespace kit
