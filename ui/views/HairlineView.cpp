#include "ui/views/HairlineView.h"

#include <QPainter>

HairlineView::HairlineView(QWidget *parent) : kit::View(parent)
{
    setFixedHeight(1);
}

void HairlineView::paintEvent(QPaintEvent *)
{
    if (!backgroundColor())
        return;
    QPainter p(this);
    const double scale = p.device()->devicePixelRatioF();
    p.fillRect(QRectF(0, 0, width(), scale > 0 ? 1.0 / scale : 1.0),
               backgroundColor()->resolved(traitCollection().userInterfaceStyle));
}
