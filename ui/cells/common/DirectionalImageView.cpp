/*
 * Draws the picture through a flipped painter when flipping is on and the layout runs right to
 * left, and repaints when either changes.
 */
#include "ui/cells/common/DirectionalImageView.h"

#include <QEvent>
#include <QPainter>

void DirectionalImageView::setFlipsForRightToLeftLayoutDirection(bool flips)
{
    flips_ = flips;
    update();
}

void DirectionalImageView::drawContent(QPainter &painter)
{
    if (!isDrawnMirrored()) {
        kit::ImageView::drawContent(painter);
        return;
    }
    painter.save();
    // Together these map x to width - x: at width 20, 5 lands on 15.
    painter.translate(width(), 0);
    painter.scale(-1, 1);
    kit::ImageView::drawContent(painter);
    painter.restore();
}

void DirectionalImageView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        update();
    kit::ImageView::changeEvent(event);
}
