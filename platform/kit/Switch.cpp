/*
 * Draws a sliding switch from the state in on_. A press arrives as touchUpInside and reaches
 * toggleByUser(), which flips the state and sends valueChanged; setOn() only stores and repaints,
 * so a change from code sends no action.
 */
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
    // An off track light enough to read as off, dark enough to stand out from the row and the knob.
    static const Color offTrack(QColor(0xd1, 0xd1, 0xd6), QColor(0x48, 0x48, 0x4a));
    const Color track = on_ ? onTint_.value_or(Color::systemGreen()) : offTrack;
    p.setPen(Qt::NoPen);
    QColor trackColor = resolvedColor(track);
    if (!isEnabled())
        trackColor.setAlphaF(trackColor.alphaF() * 0.5f);
    p.setBrush(trackColor);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const double knob = r.height() - 4;
    // The knob is 31 - 4 = 27 wide with a margin of 2: its left edge lies 2 from the track's left
    // when off and 51 - 2 - 27 = 22 when on.
    const QRectF k(on_ ? r.right() - 2 - knob : r.left() + 2, r.top() + 2, knob, knob);
    p.setBrush(QColor(Qt::white));
    p.setPen(QPen(QColor(0, 0, 0, 0x1f), 0.5));
    p.drawEllipse(k);
}

}  // namespace kit
