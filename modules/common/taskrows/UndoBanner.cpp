#include "modules/common/taskrows/UndoBanner.h"

#include "platform/dispatch/Queue.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/views/View.h"
#include "platform/kit/views/ViewPropertyAnimator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace {

// Ctrl+Z (the desktop's undo key) in the banner's window is the banner's button while the banner
// shows and no sheet lies over it. A field that takes the key for its own typing keeps it.
class UndoKey final : public QObject {
public:
    explicit UndoKey(kit::View *container) : QObject(container), container_(container)
    {
        setObjectName(QStringLiteral("undoKey"));
    }

    // Listens to the window the banner is in now.
    void watch()
    {
        QWidget *window = container_ ? container_->window() : nullptr;
        if (window == watched_ || window == container_)
            return;
        if (watched_)
            watched_->removeEventFilter(this);
        watched_ = window;
        if (window)
            window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Undo))
            return false;
        if (!container_ || !container_->isVisible() || container_->alpha() <= 0 || covered())
            return false;
        auto *button = container_->findChild<kit::Button *>();
        if (!button || !button->isEnabled())
            return false;
        button->sendActions(kit::ControlEvent::touchUpInside);
        return true;
    }

private:
    // A presentation shown over the banner's screen (the banner not inside the top one).
    bool covered() const
    {
        QWidget *window = container_->window();
        const auto children = window->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto *overlay = qobject_cast<QWidget *>(*it);
            if (!overlay || !overlay->isVisible() || overlay->objectName() != QLatin1String("presentationContainer"))
                continue;
            return !overlay->isAncestorOf(container_);
        }
        return false;
    }

    QPointer<kit::View> container_;
    QPointer<QWidget> watched_;
};

}  // namespace

UndoBanner::UndoBanner() : state_(std::make_shared<State>()) {}

UndoBanner::~UndoBanner()
{
    if (state_->hideLater)
        state_->hideLater->cancel();
    if (state_->fade)
        state_->fade->stopAnimation(true);
}

void UndoBanner::show(kit::View *view)
{
    if (state_->hideLater)
        state_->hideLater->cancel();
    ++state_->generation;
    QPointer<kit::View> container = view;
    std::weak_ptr<State> weak = state_;
    state_->hideLater = dispatch::makeWorkItem([weak, container] {
        if (auto state = weak.lock())
            hide(state, container, true);
    });
    dispatch::Queue::main().asyncAfter(showFor, state_->hideLater);
    if (!container)
        return;
    container->setHidden(false);
    auto *key = static_cast<UndoKey *>(container->findChild<QObject *>(QStringLiteral("undoKey"), Qt::FindDirectChildrenOnly));
    if (!key)
        key = new UndoKey(container);
    key->watch();
    // The banner is announced, and its button is the next Tab stop from where the focus is
    // (the ticked row), so Undo is one key away before the banner fades.
    // The tick may move the focus onto its row after this, so the order is set once it settled.
    const auto orderAfterFocus = [container] {
        if (!container)
            return;
        if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == container->window())
            if (auto *button = container->findChild<kit::Button *>(); button && focus != button)
                QWidget::setTabOrder(focus, button);
    };
    orderAfterFocus();
    dispatch::Queue::main().async(orderAfterFocus);
    // The banner itself is the notification (the container around it is only its place).
    QWidget *notice = container;
    for (auto *inner : container->findChildren<kit::View *>())
        if (kit::AccessibleView::role(inner) == QAccessible::Notification) {
            notice = inner;
            break;
        }
    kit::AccessibleView::announce(notice);
    fadeTo(*state_, container, 1, fade);
}

void UndoBanner::hide(kit::View *container, bool animated)
{
    hide(state_, container, animated);
}

void UndoBanner::hide(const std::shared_ptr<State> &state, QPointer<kit::View> container, bool animated)
{
    if (state->hideLater)
        state->hideLater->cancel();
    state->hideLater.reset();
    const unsigned generation = ++state->generation;
    std::weak_ptr<State> weak = state;
    fadeTo(*state, container, 0, animated ? fade : 0, [weak, container, generation](bool) {
        // A show that came in meanwhile keeps the banner.
        const auto s = weak.lock();
        if (s && container && s->generation == generation)
            container->setHidden(true);
    });
}

void UndoBanner::fadeTo(State &state, QPointer<kit::View> container, double alpha, double duration,
                        std::function<void(bool)> completion)
{
    if (state.fade)
        state.fade->stopAnimation(true);
    state.fade = kit::ViewPropertyAnimator::create(duration, kit::AnimationCurve::easeInOut, [container, alpha] {
        if (container)
            container->setAlpha(alpha);
    });
    if (completion)
        state.fade->addCompletion(
            [completion = std::move(completion)](kit::ViewAnimatingPosition p) { completion(p == kit::ViewAnimatingPosition::end); });
    state.fade->startAnimation();
}
