#include "ui/views/HairlineView.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

HairlineView::HairlineView(QWidget *parent) : kit::View(parent)
{
    setFixedHeight(1);
}

void HairlineView::paintEvent(QPaintEvent *)
{
    if (!backgroundColor())
        return;
    QPainter p(this);
    // Points to device pixels as this painting lands: the window's scale, or the scale of an
    // image the view is drawn into.
    const double scale = std::max(std::abs(p.deviceTransform().m22()), devicePixelRatioF());
    p.fillRect(QRectF(0, 0, width(), scale > 0 ? 1.0 / scale : 1.0),
               backgroundColor()->resolved(traitCollection().userInterfaceStyle));
}
