#include "platform/kit/views/ThinScrollBar.h"

#include "platform/kit/views/View.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace kit {
namespace {

// Only the geometry comes from the style sheet: no arrow buttons, no groove; the thumb is drawn below.
const QString &geometrySheet()
{
    static const QString sheet = QStringLiteral(
        "QScrollBar { background: transparent; border: none; margin: 0; }"
        "QScrollBar:vertical { width: %1px; }"
        "QScrollBar:horizontal { height: %1px; }"
        "QScrollBar::handle { background: transparent; border: none; }"
        "QScrollBar::handle:vertical { min-height: 32px; }"
        "QScrollBar::handle:horizontal { min-width: 32px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(ThinScrollBar::thickness);
    return sheet;
}

UserInterfaceStyle styleAround(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (const auto *view = qobject_cast<const View *>(w))
            return view->traitCollection().userInterfaceStyle;
    return UserInterfaceStyle::light;
}

}  // namespace

ThinScrollBar::ThinScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent)
{
    setStyleSheet(geometrySheet());
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ThinScrollBar::install(QAbstractScrollArea *area)
{
    if (!area)
        return;
    if (!qobject_cast<ThinScrollBar *>(area->verticalScrollBar()))
        area->setVerticalScrollBar(new ThinScrollBar(Qt::Vertical, area));
    if (!qobject_cast<ThinScrollBar *>(area->horizontalScrollBar()))
        area->setHorizontalScrollBar(new ThinScrollBar(Qt::Horizontal, area));
}

QRect ThinScrollBar::thumbRect() const
{
    if (maximum() <= minimum())
        return QRect();
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

void ThinScrollBar::paintEvent(QPaintEvent *)
{
    const QRect thumb = thumbRect();
    if (thumb.isEmpty())
        return;
    const bool strong = hovered_ || isSliderDown() || flashing_;
    const double across = strong ? 8 : 5;
    const double margin = 2;
    QRectF r(thumb);
    if (orientation() == Qt::Vertical)
        r = QRectF(width() - margin - across, r.top() + margin, across, r.height() - 2 * margin);
    else
        r = QRectF(r.left() + margin, height() - margin - across, r.width() - 2 * margin, across);
    QColor color = flashing_ ? palette().color(QPalette::Highlight) : Color::label().resolved(styleAround(this));
    color.setAlphaF(flashing_ ? 0.85f : strong ? 0.5f : 0.3f);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(r, across / 2, across / 2);
}

void ThinScrollBar::setFlashing(bool flashing)
{
    if (flashing == flashing_)
        return;
    flashing_ = flashing;
    update();
}

void ThinScrollBar::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    update();
    QScrollBar::enterEvent(event);
}

void ThinScrollBar::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QScrollBar::leaveEvent(event);
}

}  // namespace kit
