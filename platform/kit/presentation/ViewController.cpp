/*
 * Runs the life of a view controller: it makes the view on first use, moves appearance through
 * four states, and keeps the parent and presentation links. News from the view tree enters through
 * viewHierarchyDidChange, which calls beginAppearanceTransition and endAppearanceTransition; these
 * pass the change down to the children. Ownership points downward: a parent holds its children and
 * a presenter its presented controller, with weak links back. Presenting and dismissing go to the
 * installed driver, and without one only the links change.
 */
#include "platform/kit/presentation/ViewController.h"

#include "platform/kit/presentation/OverlayPresentationDriver.h"
#include "platform/kit/presentation/PresentationDriver.h"
#include "platform/kit/application/SystemAppearance.h"
#include "platform/kit/presentation/Window.h"

#include <algorithm>
#include <mutex>

namespace kit {
namespace {
std::mutex driverMutex;
std::shared_ptr<PresentationDriver> &driverSlot()
{
    // Presentations are overlays in the window unless another driver is installed.
    static std::shared_ptr<PresentationDriver> d = std::make_shared<OverlayPresentationDriver>();
    return d;
}
ViewController::ViewDidLoadHook &viewDidLoadHook()
{
    static ViewController::ViewDidLoadHook hook;
    return hook;
}
}  // namespace

ViewController::ViewController()
{
    // A view that comes on or goes off screen tells its controller, from below the controllers.
    View::setHierarchyObserver(&ViewController::viewHierarchyDidChange);
}

ViewController::~ViewController()
{
    // view_ turns null by itself when its tree deletes the view. The owner link is cut first, so
    // the view cannot call back into a controller that is being destroyed.
    if (view_) {
        view_->owner_ = nullptr;
        // A view still in a tree belongs to that tree; a detached one goes with us.
        if (!view_->parentWidget())
            delete view_.data();
    }
    for (auto &child : children_)
        child->parent_.reset();
}

View *ViewController::view()
{
    // The loadingView_ flag stops recursion: a loadView override that calls view() before setView
    // gets null. A view set beforehand skips loadView, viewDidLoad and the hook. If the view is
    // destroyed later, the next call loads a new one and viewDidLoad runs again.
    if (!view_ && !loadingView_) {
        loadingView_ = true;
        loadView();
        if (!view_)
            setView(new View);
        loadingView_ = false;
        if (overrideStyle_ != UserInterfaceStyle::unspecified)
            view_->setOverrideUserInterfaceStyle(overrideStyle_);
        viewDidLoad();
        if (const auto &hook = viewDidLoadHook())
            hook(*this);
    }
    return view_;
}

void ViewController::setViewDidLoadHook(ViewDidLoadHook hook)
{
    viewDidLoadHook() = std::move(hook);
}

void ViewController::loadView()
{
    setView(new View);
}

void ViewController::setView(View *view)
{
    if (view_ == view)
        return;
    // The old view loses its owner but is neither deleted nor taken out of its parent here.
    if (view_)
        view_->owner_ = nullptr;
    view_ = view;
    if (view_) {
        view_->owner_ = this;
        if (overrideStyle_ != UserInterfaceStyle::unspecified)
            view_->setOverrideUserInterfaceStyle(overrideStyle_);
    }
}

void ViewController::setTitle(const QString &title)
{
    title_ = title;
    navigationItem_.setTitle(title);
}

// ---------------------------------------------------------------- appearance

bool ViewController::childViewIsInMyView(const ViewController &child) const
{
    // False while either view is not loaded, so forwarding never forces a child to load its view.
    return view_ && child.view_ && view_->isAncestorOf(child.view_);
}

// Repeating the current direction does nothing, but a transition may turn round midway.
// Begin(true), begin(false), end gives viewWillAppear, viewWillDisappear, viewDidDisappear, and
// viewDidAppear is not sent.
void ViewController::beginAppearanceTransition(bool isAppearing, bool animated)
{
    if (isAppearing) {
        if (state_ == AppearanceState::appeared || state_ == AppearanceState::appearing)
            return;
        loadViewIfNeeded();
        // The state changes before the callback, so a nested call in the same direction returns
        // early. The animated flag is kept for the matching did callback.
        state_ = AppearanceState::appearing;
        transitionAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (state_ == AppearanceState::disappeared || state_ == AppearanceState::disappearing)
            return;
        state_ = AppearanceState::disappearing;
        transitionAnimated_ = animated;
        viewWillDisappear(animated);
    }
    if (!shouldAutomaticallyForwardAppearanceMethods())
        return;
    // Iterates over a copy, because a callback may add or remove children; the copy also keeps
    // them alive during the loop.
    const auto children = children_;
    for (const auto &child : children) {
        if (childViewIsInMyView(*child))
            child->beginAppearanceTransition(isAppearing, animated);
    }
}

void ViewController::endAppearanceTransition()
{
    if (state_ == AppearanceState::appearing) {
        state_ = AppearanceState::appeared;
        viewDidAppear(transitionAnimated_);
    } else if (state_ == AppearanceState::disappearing) {
        state_ = AppearanceState::disappeared;
        viewDidDisappear(transitionAnimated_);
    } else {
        // No will came before, so no did is sent, here or to the children.
        return;
    }
    if (!shouldAutomaticallyForwardAppearanceMethods())
        return;
    const auto children = children_;
    for (const auto &child : children) {
        // Goes by state, not by view position, so a child whose view was moved out since the begin
        // call still gets its did callback.
        if (child->state_ == AppearanceState::appearing || child->state_ == AppearanceState::disappearing)
            child->endAppearanceTransition();
    }
}

// Walks down from the changed widget and stops at the first view owned by a controller on each
// branch, since that controller passes the change to its own children.
void ViewController::viewHierarchyDidChange(QWidget *subtree, bool wasOnScreen, bool isOnScreen)
{
    if (!subtree || wasOnScreen == isOnScreen)
        return;
    auto *view = dynamic_cast<View *>(subtree);
    if (view && view->owner_) {
        ViewController *vc = view->owner_->controller();
        const auto parent = vc->parent();
        // With a parent, the parent forwards unless it is off screen or manages it itself.
        const bool forward = !vc->appearanceHeld_ &&
                             (!parent || (parent->state_ != AppearanceState::disappeared &&
                                          parent->shouldAutomaticallyForwardAppearanceMethods()));
        if (forward) {
            // Keep the controller alive through its own callbacks.
            const auto keep = vc->weak_from_this().lock();
            // Both halves run back to back without animation. A child view added to an appeared
            // parent's view takes its controller from disappeared through appearing to appeared in
            // this one call.
            vc->beginAppearanceTransition(isOnScreen, false);
            vc->endAppearanceTransition();
        }
        return;
    }
    for (QObject *child : subtree->children()) {
        // Nested windows are skipped, as a window reports its own visibility changes.
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
            viewHierarchyDidChange(w, wasOnScreen, isOnScreen);
    }
}

// ---------------------------------------------------------------- containment

void ViewController::addChild(const std::shared_ptr<ViewController> &child)
{
    if (!child || child.get() == this)
        return;
    // A child has one parent at a time. Leaving the old one sends didMove(nullptr) before
    // willMove(this) arrives.
    if (auto old = child->parent(); old && old.get() != this)
        child->removeFromParent();
    if (child->parent().get() == this)
        return;
    child->willMove(this);
    children_.push_back(child);
    // This controller must already be held by a shared_ptr; otherwise the weak pointer is empty
    // and the child has no parent.
    child->parent_ = weak_from_this();
}

// Changes only the controller links; the view stays where it is.
void ViewController::removeFromParent()
{
    auto p = parent();
    if (!p)
        return;
    // The parent's list may hold the last strong reference, so this one keeps the object alive
    // until didMove returns.
    const auto keep = weak_from_this().lock();
    auto &siblings = p->children_;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [this](const std::shared_ptr<ViewController> &c) { return c.get() == this; }),
                   siblings.end());
    parent_.reset();
    didMove(nullptr);
}

// ---------------------------------------------------------------- presentation

void ViewController::setPresentationDriver(std::shared_ptr<PresentationDriver> driver)
{
    std::lock_guard<std::mutex> lock(driverMutex);
    driverSlot() = std::move(driver);
}

std::shared_ptr<PresentationDriver> ViewController::presentationDriver()
{
    std::lock_guard<std::mutex> lock(driverMutex);
    // Returns a copy made under the lock, so a caller's driver survives a replacement during its
    // call.
    return driverSlot();
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const
{
    for (const ViewController *vc = this; vc; vc = vc->parent_.lock().get()) {
        if (vc->presented_)
            return vc->presented_;
    }
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const
{
    for (const ViewController *vc = this; vc; vc = vc->parent_.lock().get()) {
        if (auto p = vc->presenting_.lock())
            return p;
    }
    return nullptr;
}

namespace {
ViewController::PresentationControllerFactory &presentationControllerFactorySlot()
{
    static ViewController::PresentationControllerFactory f = &OverlayPresentationDriver::makePresentationController;
    return f;
}
}  // namespace

void ViewController::setPresentationControllerFactory(PresentationControllerFactory factory)
{
    presentationControllerFactorySlot() = std::move(factory);
}

std::shared_ptr<PresentationController> ViewController::presentationController()
{
    // With an empty factory the result is null and the next call tries again.
    if (!presentationController_ && presentationControllerFactorySlot())
        presentationController_ = presentationControllerFactorySlot()(*this);
    return presentationController_;
}

void ViewController::linkPresentation(const std::shared_ptr<ViewController> &presenter,
                                      const std::shared_ptr<ViewController> &presented)
{
    if (!presenter || !presented)
        return;
    presenter->presented_ = presented;
    presented->presenting_ = presenter;
}

void ViewController::unlinkPresentation(const std::shared_ptr<ViewController> &presenter)
{
    if (!presenter || !presenter->presented_)
        return;
    // The back link goes first, because releasing presented_ may destroy the controller it points
    // to.
    presenter->presented_->presenting_.reset();
    presenter->presented_.reset();
}

void ViewController::present(const std::shared_ptr<ViewController> &viewController, bool animated,
                             std::function<void()> completion)
{
    if (!viewController)
        return;
    if (auto driver = presentationDriver()) {
        driver->present(shared_from_this(), viewController, animated, std::move(completion));
        return;
    }
    // Reached only when the driver has been set to null; the completion then runs before present
    // returns.
    linkPresentation(shared_from_this(), viewController);
    if (completion)
        completion();
}

void ViewController::dismiss(bool animated, std::function<void()> completion)
{
    if (auto driver = presentationDriver()) {
        driver->dismiss(shared_from_this(), animated, std::move(completion));
        return;
    }
    // Called on a presenter it takes its presented chain away; on a presented
    // controller it asks its presenter.
    std::shared_ptr<ViewController> presenter = presented_ ? shared_from_this() : presentingViewController();
    if (presenter) {
        // Links are undone from the far end. If A presents B and B presents C, dismissing on A
        // collects A, B and unlinks B first, then A. Dismissing on B or on C removes only C.
        std::vector<std::shared_ptr<ViewController>> chain;
        for (auto vc = presenter; vc && vc->presented_; vc = vc->presented_)
            chain.push_back(vc);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            unlinkPresentation(*it);
    }
    if (completion)
        completion();
}

// ---------------------------------------------------------------- traits

void ViewController::setOverrideUserInterfaceStyle(UserInterfaceStyle style)
{
    overrideStyle_ = style;
    // Unlike setView, this also passes on unspecified, so an earlier override can be cleared.
    // Without a view the style is kept until setView applies it.
    if (view_)
        view_->setOverrideUserInterfaceStyle(style);
}

TraitCollection ViewController::traitCollection() const
{
    if (view_)
        return view_->traitCollection();
    // Answers without loading the view: the override wins, otherwise the system style is used, and
    // other traits keep their defaults.
    TraitCollection t;
    t.userInterfaceStyle = overrideStyle_ != UserInterfaceStyle::unspecified ? overrideStyle_ : SystemAppearance::shared().style();
    return t;
}

}  // namespace kit
