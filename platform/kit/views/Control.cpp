#include "platform/kit/views/Control.h"

#include "platform/kit/views/AccessibleView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace kit {

Control::Control(QWidget *parent)
    : View(parent)
{
}

int Control::addTarget(Action action, ControlEvents events)
{
    const int tag = nextTag_++;
    targets_.push_back(Target{tag, events, std::move(action)});
    return tag;
}

void Control::removeTarget(int tag)
{
    std::erase_if(targets_, [tag](const Target &t) { return t.tag == tag; });
}

void Control::removeAllTargets()
{
    targets_.clear();
}

void Control::sendActions(ControlEvent event)
{
    // Copy first: an action may add or remove targets, or destroy the control.
    std::vector<Action> actions;
    for (const Target &t : targets_) {
        if (t.events.testFlag(event) && t.action)
            actions.push_back(t.action);
    }
    for (const Action &a : actions)
        a();
}

void Control::sendTap()
{
    // The tap's action may close the screen that holds the control (a sheet's Close with
    // animations off): the second event goes only to a control that is still there.
    QPointer<Control> self(this);
    sendActions(ControlEvent::touchUpInside);
    if (self)
        sendActions(ControlEvent::primaryActionTriggered);
}

void Control::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (!enabled)
        highlighted_ = false;
    stateDidChange();
}

void Control::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    // A button that ticks (or is one of a radio group) says its selected state as checked.
    if (const auto role = AccessibleView::role(this); role == QAccessible::CheckBox || role == QAccessible::RadioButton)
        AccessibleView::checkedChanged(this);
    stateDidChange();
}

void Control::setHighlighted(bool highlighted)
{
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    stateDidChange();
}

ControlState Control::state() const
{
    ControlState s;
    if (highlighted_)
        s |= ControlStateFlag::highlighted;
    if (!enabled_)
        s |= ControlStateFlag::disabled;
    if (selected_)
        s |= ControlStateFlag::selected;
    return s;
}

void Control::mousePressEvent(QMouseEvent *event)
{
    if (!enabled_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    tracking_ = true;
    setHighlighted(true);
    sendActions(ControlEvent::touchDown);
    event->accept();
}

void Control::mouseMoveEvent(QMouseEvent *event)
{
    if (!tracking_)
        return;
    setHighlighted(rect().contains(event->position().toPoint()));
}

void Control::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
        View::keyPressEvent(event);
        return;
    }
    if (!enabled_ || !hasFocus()) {
        event->ignore();
        return;
    }
    sendTap();
}

void Control::mouseReleaseEvent(QMouseEvent *event)
{
    if (!tracking_ || event->button() != Qt::LeftButton)
        return;
    tracking_ = false;
    const bool inside = rect().contains(event->position().toPoint());
    setHighlighted(false);
    if (!enabled_)
        return;
    if (inside) {
        sendTap();
    } else {
        sendActions(ControlEvent::touchUpOutside);
    }
}

}  // namespace kit
