#pragma once

#include "platform/kit/views/ControlEvent.h"
#include "platform/kit/views/ControlState.h"
#include "platform/kit/views/View.h"

#include <functional>
#include <vector>

namespace kit {

// A view that sends actions for events (a click is touchDown, then touchUpInside when
// released over it).
class Control : public View {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    explicit Control(QWidget *parent = nullptr);

    // Returns a tag for removeTarget.
    int addTarget(Action action, ControlEvents events = ControlEvent::touchUpInside);
    void removeTarget(int tag);
    void removeAllTargets();
    // Runs the actions registered for `event`, in the order they were added.
    void sendActions(ControlEvent event);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    ControlState state() const;

protected:
    // Called when enabled, selected or highlighted changes.
    virtual void stateDidChange() { update(); }

    // Space, Return and Enter act on a focused control as a click does.
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // A click or a key: touch up inside, then the primary action.
    void sendTap();

    struct Target {
        int tag;
        ControlEvents events;
        Action action;
    };
    std::vector<Target> targets_;
    int nextTag_ = 1;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
};

}  // namespace kit
