#include "platform/kit/Switch.h"

#include <QPainter>

namespace kit {

Switch::Switch(QWidget *parent)
    : Control(parent)
{
    setFocusPolicy(Qt::TabFocus);
    addTarget([this] { toggleByUser(); }, ControlEvent::touchUpInside);
}

void Switch::setOn(bool on, bool)
{
    on_ = on;
    update();
}

void Switch::setOnTintColor(const std::optional<Color> &color)
{
    onTint_ = color;
    update();
}

void Switch::toggleByUser()
{
    if (!isEnabled())
        return;
    on_ = !on_;
    update();
    sendActions(ControlEvent::valueChanged);
}

void Switch::drawContent(QPainter &p)
{
    const QSizeF size(51, 31);
    const QRectF r(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    const Color track = on_ ? onTint_.value_or(Color::systemGreen()) : Color::secondarySystemFill();
    p.setPen(Qt::NoPen);
    QColor trackColor = resolvedColor(track);
    if (!isEnabled())
        trackColor.setAlphaF(trackColor.alphaF() * 0.5f);
    p.setBrush(trackColor);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const double knob = r.height() - 4;
    const QRectF k(on_ ? r.right() - 2 - knob : r.left() + 2, r.top() + 2, knob, knob);
    p.setBrush(QColor(Qt::white));
    p.drawEllipse(k);
}

}  // namespace kit
