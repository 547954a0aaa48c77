#include "platform/kit/controls/Switch.h"

#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/FocusMark.h"

#include <QPainter>
#include <QPointer>

namespace kit {

Switch::Switch(QWidget *parent)
    : Control(parent)
{
    setFocusPolicy(Qt::TabFocus);
    // The ring follows the track, not the whole (wider) control, and lies outside it: drawn on
    // the view that holds the switch, as a switch sized to its track leaves no room round it.
    QPointer<Switch> self(this);
    FocusMark::attach(this, [self]() -> std::optional<FocusMark::Place> {
        if (!self)
            return std::nullopt;
        const QRectF ring = self->trackRect().adjusted(-3, -3, 3, 3);
        if (auto *holder = self->superview())
            return FocusMark::Place{holder, ring.translated(self->frame().topLeft()), ring.height() / 2};
        const QRectF inside = ring.intersected(self->bounds());
        return FocusMark::Place{self.data(), inside, inside.height() / 2};
    });
    addTarget([this] { toggleByUser(); }, ControlEvent::touchUpInside);
}

void Switch::setOn(bool on, bool)
{
    if (on == on_)
        return;
    on_ = on;
    update();
    AccessibleView::checkedChanged(this);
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
    // Told before the screen reacts, while the switch still has the keyboard: what the change
    // sets off (a field turned on) comes after it.
    AccessibleView::checkedChanged(this);
    sendActions(ControlEvent::valueChanged);
}

QRectF Switch::trackRect() const
{
    const QSizeF size(51, 31);
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void Switch::drawContent(QPainter &p)
{
    const QRectF r = trackRect();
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
    const QRectF k(on_ ? r.right() - 2 - knob : r.left() + 2, r.top() + 2, knob, knob);
    // A soft shadow and a hairline keep the white knob whole against a light row.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 0x24));
    p.drawEllipse(k.translated(0, 1).adjusted(-0.5, -0.5, 0.5, 0.5));
    p.setBrush(QColor(Qt::white));
    p.setPen(QPen(QColor(0, 0, 0, 0x30), 1));
    p.drawEllipse(k.adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace kit
