/*
 * Keeps a stack of child view controllers and shows the last one below a navigation bar. Push, pop
 * and setViewControllers first finish a running slide, then change stack_, and then call
 * transition(), which reads the new top from stack_. transition() pairs the appearance calls,
 * swaps the views and completes the parent moves, either at once or when the slide ends. running_
 * is set only while a slide is under way; layout and the appearance overrides leave the screens
 * alone during that time.
 */
#include "platform/kit/presentation/NavigationController.h"

#include "platform/kit/presentation/NavigationBar.h"
#include "platform/kit/views/View.h"
#include "platform/kit/views/ViewAnimation.h"
#include "platform/kit/views/ViewPropertyAnimator.h"

#include <QAccessible>

#include <algorithm>

namespace kit {
namespace {

// Lays out the bar and the top controller's view whenever its size changes.
class NavigationView : public View {
public:
    std::function<void()> onLayout;

protected:
    void layoutSubviews() override
    {
        View::layoutSubviews();
        if (onLayout)
            onLayout();
    }
};

}  // namespace

std::shared_ptr<NavigationController> ViewController::navigationController() const
{
    return nearestAncestor<NavigationController>();
}

NavigationController::NavigationController() = default;

NavigationController::NavigationController(const std::shared_ptr<ViewController> &rootViewController)
{
    // Adopted once this controller is owned (a child needs a weak reference to it).
    if (rootViewController) {
        stack_.push_back(rootViewController);
        rootPending_ = true;
    }
}

void NavigationController::adoptRoot()
{
    // Inside the constructor no shared pointer owns this object yet and weak_from_this() is
    // expired, so the root waits in stack_. loadView() and the stack changes call this first, and
    // the flag makes the adoption happen once.
    if (!rootPending_ || weak_from_this().expired())
        return;
    rootPending_ = false;
    const auto root = stack_.front();
    addChild(root);
    root->didMove(this);
}

NavigationController::~NavigationController()
{
    // The animation's completion captures this object by raw pointer, so a slide must not outlive
    // the controller.
    if (running_)
        running_->stopAnimation(true);
}

void NavigationController::loadView()
{
    adoptRoot();
    auto *v = new NavigationView;
    v->onLayout = [this] { layoutContent(); };
    setView(v);
    bar_ = new NavigationBar;
    bar_->setBackAction([this] { popViewController(true); });
    v->addSubview(bar_);
    bar_->setHidden(barHidden_);
    if (auto top = topViewController())
        v->addSubview(top->view());
    updateBar();
    layoutContent();
}

NavigationBar *NavigationController::navigationBar()
{
    loadViewIfNeeded();
    return bar_;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const
{
    return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const
{
    if (auto presented = presentedViewController())
        return presented;
    return topViewController();
}

bool NavigationController::isOnScreen() const
{
    const auto s = appearanceState();
    return s == AppearanceState::appeared || s == AppearanceState::appearing;
}

QRectF NavigationController::contentFrame() const
{
    View *v = viewIfLoaded();
    if (!v)
        return {};
    const QRectF b = v->bounds();
    // With a view of 400 by 600 and the bar shown this gives (0, 50, 400, 550); with the bar
    // hidden it gives the full 400 by 600.
    const double top = barHidden_ ? 0 : NavigationBar::height;
    return QRectF(0, top, b.width(), std::max(0.0, b.height() - top));
}

void NavigationController::layoutContent()
{
    View *v = viewIfLoaded();
    if (!v)
        return;
    if (bar_)
        bar_->setFrame(QRectF(0, 0, v->width(), NavigationBar::height));
    // A frame set now would disturb the slide. The end of the transition clears running_ and calls
    // this method again, which picks up a size change made meanwhile.
    if (running_)
        return;
    if (auto top = topViewController(); top && top->viewIfLoaded())
        top->viewIfLoaded()->setFrame(contentFrame());
}

void NavigationController::updateBar()
{
    if (!bar_)
        return;
    auto top = topViewController();
    QString back;
    // The back title comes from the controller just below the top. The fallback matters because an
    // empty title makes the bar hide its back button.
    if (stack_.size() > 1) {
        back = stack_[stack_.size() - 2]->title();
        if (back.isEmpty())
            back = QStringLiteral("Back");
    }
    bar_->show(top ? &top->navigationItem() : nullptr, back);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    (void)animated;
    barHidden_ = hidden;
    if (bar_)
        bar_->setHidden(hidden);
    layoutContent();
}

void NavigationController::finishRunningTransition()
{
    if (!running_)
        return;
    // The end of the transition resets running_, so this local reference keeps the animator alive
    // until finishAnimation() has returned.
    auto r = running_;
    r->stopAnimation(false);
    r->finishAnimation(ViewAnimatingPosition::end);
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController> &vc, bool animated)
{
    adoptRoot();
    // A controller may be in the stack only once, and it cannot contain itself; such a push is
    // ignored.
    if (!vc || vc.get() == this || std::find(stack_.begin(), stack_.end(), vc) != stack_.end())
        return;
    finishRunningTransition();
    auto from = topViewController();
    addChild(vc);
    stack_.push_back(vc);
    transition(from, {}, true, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated)
{
    if (stack_.size() < 2)
        return nullptr;
    // The popped list runs from bottom to top, so its last entry is the controller that was on
    // top.
    auto popped = popToViewController(stack_[stack_.size() - 2], animated);
    return popped.empty() ? nullptr : popped.back();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated)
{
    if (stack_.empty())
        return {};
    return popToViewController(stack_.front(), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(const std::shared_ptr<ViewController> &vc,
                                                                                        bool animated)
{
    adoptRoot();
    const auto it = std::find(stack_.begin(), stack_.end(), vc);
    // Nothing happens when the target is not in the stack or is already the top.
    if (it == stack_.end() || it + 1 == stack_.end())
        return {};
    finishRunningTransition();
    auto from = topViewController();
    // For a stack of A, B, C, D and target B this takes C and D and leaves A, B. The copy must
    // come before the erase, which invalidates the range.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
    stack_.erase(it + 1, stack_.end());
    // Told now that they will leave; removeFromParent() follows at the end of the transition, so
    // they stay children while the slide runs.
    for (const auto &p : popped)
        p->willMove(nullptr);
    transition(from, popped, false, animated);
    return popped;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> list, bool animated)
{
    adoptRoot();
    finishRunningTransition();
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    auto from = topViewController();
    std::vector<std::shared_ptr<ViewController>> removed;
    for (const auto &old : stack_) {
        if (std::find(list.begin(), list.end(), old) == list.end()) {
            old->willMove(nullptr);
            removed.push_back(old);
        }
    }
    for (const auto &n : list) {
        if (n->parent().get() != this)
            addChild(n);
    }
    // Compared with the old stack, so it must run before stack_ is replaced: a new top that was
    // not there before slides in as a push, any other as a pop.
    const bool pushing = !list.empty() && std::find(stack_.begin(), stack_.end(), list.back()) == stack_.end();
    stack_ = std::move(list);
    transition(from, removed, pushing, animated && from != topViewController());
}

void NavigationController::transition(const std::shared_ptr<ViewController> &from,
                                      std::vector<std::shared_ptr<ViewController>> removed, bool pushing, bool animated)
{
    // While a screen reader listens, the new screen is in place at once: the reader reads a
    // tree that holds still.
    animated = animated && !QAccessible::isActive();
    auto to = topViewController();
    // Captures its values by copy because it may run only when the slide ends, long after the
    // caller's arguments have gone.
    auto finishMoves = [this, removed, to, pushing] {
        for (const auto &r : removed) {
            if (r != to)
                r->removeFromParent();
        }
        if (pushing && to && to->parent().get() == this)
            to->didMove(this);
    };
    View *v = viewIfLoaded();
    // With the same top, or with no view loaded yet, only the parent links and the bar need
    // updating; loadView() adds the top's view later.
    if (from == to || !v) {
        finishMoves();
        updateBar();
        return;
    }
    // Read once and shared with the completion, so every begin call below gets its matching end
    // call even if the state changes during the slide.
    const bool visible = isOnScreen();
    if (visible) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        if (to)
            to->beginAppearanceTransition(true, animated);
    }
    const QRectF frame = contentFrame();
    View *toView = to ? to->view() : nullptr;
    if (toView) {
        if (toView->parentWidget() != v)
            v->insertSubview(toView, bar_);
        toView->setFrame(frame);
    }
    updateBar();
    QPointer<View> fromView = from ? from->viewIfLoaded() : nullptr;
    auto done = [this, from, to, fromView, visible, finishMoves] {
        // Cleared first, since layoutContent() below returns early while a slide is set.
        running_.reset();
        if (fromView && from != to && fromView->parentWidget() == viewIfLoaded())
            View::removeWidgetFromSuperview(fromView);
        // The outgoing controller may be shown again later, so its view must not keep the offset
        // of the slide.
        if (fromView)
            fromView->setTranslation(QPointF());
        if (visible) {
            if (from)
                from->endAppearanceTransition();
            if (to)
                to->endAppearanceTransition();
        }
        finishMoves();
        layoutContent();
    };
    if (!animated || !visible) {
        done();
        return;
    }
    // The incoming screen slides in over the outgoing one.
    QPointer<View> tv = toView;
    const double w = frame.width();
    // With a width of 400, a push brings the new screen from 400 to 0 while the old one moves to
    // -120. A pop brings the new one from -120 to 0 while the old one leaves to 400.
    if (tv)
        tv->setTranslation(QPointF(pushing ? w : -w * 0.3, 0));
    if (!pushing && tv && fromView)
        v->insertSubview(fromView, bar_);
    running_ = ViewPropertyAnimator::create(transitionDuration, AnimationCurve::easeInOut, [tv, fromView, w, pushing] {
        if (tv)
            tv->setTranslation(QPointF());
        if (fromView)
            fromView->setTranslation(QPointF(pushing ? -w * 0.3 : w, 0));
    });
    running_->addCompletion([done, tv](ViewAnimatingPosition) {
        if (tv)
            tv->setTranslation(QPointF());
        done();
    });
    running_->startAnimation();
}

void NavigationController::viewWillAppear(bool animated)
{
    // Appearance calls are not forwarded to children automatically here, so the container passes
    // its own on to the top. During a slide the transition has already begun them, and a second
    // begin would break the pairs.
    if (auto top = topViewController(); top && !running_)
        top->beginAppearanceTransition(true, animated);
}

void NavigationController::viewDidAppear(bool)
{
    if (auto top = topViewController(); top && !running_)
        top->endAppearanceTransition();
}

void NavigationController::viewWillDisappear(bool animated)
{
    if (auto top = topViewController(); top && !running_)
        top->beginAppearanceTransition(false, animated);
}

void NavigationController::viewDidDisappear(bool)
{
    if (auto top = topViewController(); top && !running_)
        top->endAppearanceTransition();
}

}  // namespace kit
