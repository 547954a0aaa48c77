/*
 * Paints a slim scroll-bar thumb and works out where it sits. ThinBarStyle turns the slider's
 * range, page and position into rectangles; the bar asks it for the thumb through thumbRect() and
 * paints just that, while QScrollBar uses the same rectangles to tell what a press has hit.
 * Hovering, dragging and flashing change only how the thumb is painted, so they need a repaint and
 * no new geometry.
 */
#include "platform/kit/views/ThinScrollBar.h"

#include "platform/kit/views/View.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace kit {
namespace {

// The bars' geometry: no arrow buttons and no groove, so the thumb runs the whole length of the
// bar; the thumb itself is drawn by the bar. One style for every bar: a style sheet of its own
// would give each bar its own style, as costly to build as the rest of a task row.
class ThinBarStyle final : public QProxyStyle {
public:
    static constexpr int minimumThumb = 32;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_ScrollBarExtent)
            return ThinScrollBar::thickness;
        if (metric == PM_ScrollBarSliderMin)
            return minimumThumb;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override
    {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_ScrollBar || !bar)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const bool vertical = bar->orientation == Qt::Vertical;
        const QRect all = bar->rect;
        const int length = vertical ? all.height() : all.width();
        const qint64 range = qint64(bar->maximum) - bar->minimum;
        int thumb = length;
        // A length of 200, a range of 800 and a page of 200 give 200 * 200 / 1000 = 40. The
        // product is taken in 64 bits, as it can outgrow an int. On a bar shorter than the minimum
        // thumb the lower bound drops to the length, because clamp needs its bounds in order.
        if (range > 0)
            thumb = std::clamp(int(qint64(length) * bar->pageStep / (range + bar->pageStep)), std::min(minimumThumb, length), length);
        // The thumb travels over the length it leaves free: halfway through the range in that
        // example it starts at 80 of 160.
        const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - thumb, bar->upsideDown);
        // Horizontal parts are mirrored when the layout runs from right to left.
        const auto span = [&](int from, int extent) {
            return vertical ? QRect(all.left(), all.top() + from, all.width(), extent)
                            : visualRect(bar->direction, all, QRect(all.left() + from, all.top(), extent, all.height()));
        };
        switch (part) {
        case SC_ScrollBarGroove:
            return all;
        case SC_ScrollBarSlider:
            return span(start, thumb);
        case SC_ScrollBarSubPage:
            return span(0, start);
        case SC_ScrollBarAddPage:
            return span(start + thumb, length - start - thumb);
        // The arrow buttons have no area, so no press can land on them.
        default:
            return QRect();
        }
    }
};

QStyle *thinBarStyle()
{
    // Goes with the application, as the bars do.
    static QPointer<ThinBarStyle> style;
    // The pointer turns null when the application deletes the style, so a later application gets a
    // new one.
    if (!style) {
        style = new ThinBarStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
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
    // setStyle() does not take ownership, which is why thinBarStyle() gives the style a parent.
    setStyle(thinBarStyle());
    setAttribute(Qt::WA_Hover);
    // Much of the bar stays unpainted, so Qt has to draw what lies beneath it first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ThinScrollBar::install(QAbstractScrollArea *area)
{
    if (!area)
        return;
    // The area deletes the bar it replaces, so pointers to the old one do not outlast this call. A
    // thin bar already in place is kept, with its state.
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
    // On a bar 10 wide the strong thumb covers 0 to 8 and the weak one 3 to 8, so it grows inwards
    // and its outer side stays put.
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
