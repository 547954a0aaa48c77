/*
 * Decides when a focus ring is due and draws it over the focused widget's host. An
 * application-wide event filter records whether the last input was a key or the pointer, and a
 * focus change copies that answer into shown_. Changes post one queued refresh, which asks the
 * focused widget's placer for a place and then moves, reparents or hides the single Ring.
 */
#include "platform/kit/views/FocusMark.h"

#include "platform/kit/views/Color.h"
#include "platform/kit/views/View.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace kit {
namespace {

constexpr double ringWidth = 2;

// Drawn over its host and its host's subviews; clicks go through it.
class Ring : public View {
public:
    Ring()
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setAccessibilityIdentifier(QStringLiteral("focusMark"));
    }
    void place(const QRectF &rect, double radius)
    {
        radius_ = radius;
        setFrame(rect);
        raise();
        update();
    }

protected:
    void drawContent(QPainter &p) override
    {
        const QColor color = resolvedColor(Color::named(FocusMark::colorName).value_or(Color::systemBlue()));
        // The pen is centred on the outline, so an inset of half its width keeps the whole stroke
        // inside the bounds.
        const QRectF r = bounds().adjusted(ringWidth / 2, ringWidth / 2, -ringWidth / 2, -ringWidth / 2);
        // The radius is held to half the shorter side, and to zero when the inset leaves nothing.
        // A 40 by 10 ring is inset to 38 by 8, so a radius of 6 becomes 4.
        const double radius = std::max(0.0, std::min({radius_, r.width() / 2, r.height() / 2}));
        p.setPen(QPen(color, ringWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, radius, radius);
    }

private:
    double radius_ = 6;
};

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

}  // namespace

FocusMark::FocusMark()
{
    // The filter sees a key press before the widget does, so keyboard_ is already set when a Tab
    // moves the focus and focusChanged fires.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *) {
        shown_ = keyboard_;
        scheduleRefresh();
    });
}

FocusMark &FocusMark::shared()
{
    // Held by pointer and not deleted, so no static destructor runs for it after the application
    // object has gone.
    static FocusMark *mark = new FocusMark;  // lives as long as the application's event loop
    return *mark;
}

void FocusMark::attach(QWidget *target, Placer placer)
{
    // The shared object needs qApp in its constructor, so without a widget application nothing is
    // registered.
    if (!target || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    FocusMark &self = shared();
    const bool known = self.placers_.contains(target);
    self.placers_.insert(target, std::move(placer));
    // Attaching a known target again only swaps its placer; the connection made earlier still
    // removes the entry when the target dies.
    if (!known)
        connect(target, &QObject::destroyed, &self, [&self](QObject *gone) {
            self.placers_.remove(gone);
            self.scheduleRefresh();
        });
}

void FocusMark::attach(QWidget *target, View *host)
{
    QPointer<View> guarded(host);
    attach(target, [guarded]() -> std::optional<Place> {
        // The host may be destroyed before the target; the guarded pointer then yields no place
        // and the ring is hidden.
        if (!guarded)
            return std::nullopt;
        return Place{guarded, guarded->bounds(), std::max(6.0, guarded->cornerRadius())};
    });
}

void FocusMark::detach(QWidget *target)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    FocusMark &self = shared();
    if (self.placers_.remove(target))
        self.scheduleRefresh();
}

void FocusMark::placeChanged(QWidget *target)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    FocusMark &self = shared();
    if (target && target == QApplication::focusWidget())
        self.scheduleRefresh();
}

View *FocusMark::markedView()
{
    FocusMark &self = shared();
    // Refreshes at once, so the answer does not depend on a queued refresh that has yet to run.
    self.refresh();
    return self.ring_ && !self.ring_->isHidden() ? self.ring_->superview() : nullptr;
}

QRectF FocusMark::markedRect()
{
    return markedView() ? shared().ring_->frame() : QRectF();
}

bool FocusMark::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        keyboard_ = true;
        // A key that walks a list or a grid shows where the walk is; typing or moving the
        // cursor in a field does not ring it.
        QWidget *focus = QApplication::focusWidget();
        // Covers a key that moves no focus: after a click into a list, Down leaves the focus where
        // it is, so focusChanged would not turn the ring on. Widgets that take text input are left
        // out.
        if (!shown_ && isNavigationKey(static_cast<QKeyEvent *>(event)->key()) && focus &&
            !focus->testAttribute(Qt::WA_InputMethodEnabled)) {
            shown_ = true;
            scheduleRefresh();
        }
        break;
    }
    case QEvent::Show:
        // Popups and tool tips do not count, so one that opens after a click leaves the pointer as
        // the last input.
        if (auto *w = qobject_cast<QWidget *>(watched); w && w->isWindow() && w->windowType() != Qt::Popup &&
                                                         w->windowType() != Qt::ToolTip && !keyboard_)
            keyboard_ = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // With both flags already clear there is no ring to remove, so repeated clicks post
        // nothing.
        if (keyboard_ || shown_) {
            keyboard_ = false;
            shown_ = false;
            scheduleRefresh();
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void FocusMark::scheduleRefresh()
{
    // After the event that moved the focus has run its course: the widgets it destroys or
    // hides are gone by then.
    if (refreshPosted_)
        return;
    // Stays set until refresh runs, so a burst of changes is served by one queued call.
    refreshPosted_ = true;
    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
}

void FocusMark::refresh()
{
    // Cleared before the placer runs, so a change reported while it runs can post another refresh.
    refreshPosted_ = false;
    std::optional<Place> place;
    QWidget *focus = QApplication::focusWidget();
    // The contains test comes first because operator[] would insert an empty placer for a widget
    // that was never attached.
    if (shown_ && focus && placers_.contains(focus))
        if (const Placer &placer = placers_[focus])
            place = placer();
    if (!place || !place->host || !place->host->isVisible() || place->rect.isEmpty()) {
        if (ring_)
            ring_->hide();
        return;
    }
    // The ring is a child of its host and is destroyed with it; the QPointer then reads null and a
    // new ring is made here.
    if (!ring_) {
        ring_ = new Ring;
        View::markAsInternalPart(ring_);
    }
    // setParent hides a widget, so the show() at the end is needed even for a ring that was
    // visible before the move.
    if (ring_->parentWidget() != place->host) {
        ring_->setParent(place->host);
        View::markAsInternalPart(ring_);
    }
    static_cast<Ring *>(ring_.data())->place(place->rect, place->radius);
    ring_->show();
}

}  // namespace kit
