/*
 * Shows view controllers as overlays in their presenter's window and takes them away again, one
 * transition at a time. A request goes from present or dismiss to presentNow or dismissNow, or
 * into waiting_ while busy_ is set. The transition context's completion handler leads to
 * finishPresentation or finishDismissal, and endTransition then starts what waits. Each
 * presentation is a Record in records_, oldest first, which the lookups, key handling and layout
 * share. A watcher on each window reports Escape, Return and resizes, and a destroyed window ends
 * its presentations through forgetWindow.
 */
#include "platform/kit/presentation/OverlayPresentationDriver.h"

#include "platform/kit/views/AccessibleView.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/kit/presentation/AdaptivePresentationControllerDelegate.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/presentation/PopoverPresentationController.h"
#include "platform/kit/presentation/PresentationController.h"
#include "platform/kit/presentation/TransitionContext.h"
#include "platform/kit/presentation/TransitionCoordinator.h"
#include "platform/kit/views/View.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/kit/presentation/ViewControllerAnimatedTransitioning.h"
#include "platform/kit/presentation/ViewControllerInteractiveTransitioning.h"
#include "platform/kit/presentation/ViewControllerTransitioningDelegate.h"
#include "platform/kit/views/ViewPropertyAnimator.h"
#include "platform/kit/presentation/Window.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <typeinfo>

namespace kit {
namespace {

constexpr double slideDuration = 0.3;

// While a screen reader listens, a presentation comes and goes at once, in its final place: the
// reader reads a tree that holds still, and hears the sheet as the key is pressed. One the user
// drags still follows the finger.
bool movesAtOnce(const std::shared_ptr<ViewControllerInteractiveTransitioning> &interactor)
{
    return QAccessible::isActive() && !(interactor && interactor->wantsInteractiveStart());
}

QString describe(const ViewController *vc)
{
    // typeid on the dereferenced pointer gives the dynamic class, and would throw std::bad_typeid
    // for null, hence the test.
    return vc ? QString::fromLatin1(typeid(*vc).name()) : QStringLiteral("(none)");
}

// The overlay that holds one presentation. Its presentation controller lays it out when
// its size changes.
class ContainerView : public View {
public:
    explicit ContainerView(std::weak_ptr<PresentationController> controller)
        : controller_(std::move(controller))
    {
        setAccessibilityIdentifier(QStringLiteral("presentationContainer"));
        // Given the keyboard in code only: a click on a button or on the empty part of a sheet
        // must not take the focus from the field being edited (the press would end the edit).
        setFocusPolicy(Qt::NoFocus);
        Window::markAsFocusScope(this);
        // What a screen reader meets when the sheet opens: a dialog, named by its heading.
        AccessibleView::setRole(this, QAccessible::Dialog);
    }

protected:
    void layoutSubviews() override
    {
        const QSizeF now = bounds().size();
        auto pc = controller_.lock();
        // Only a new size counts, and only while the controller still names this view as its
        // container. Repeated layouts at one size therefore do not call the controller again.
        const bool resized = now != lastSize_ && pc && pc->containerView() == this;
        lastSize_ = now;
        if (pc && resized)
            pc->containerViewWillLayoutSubviews();
        View::layoutSubviews();
        if (pc && resized)
            pc->containerViewDidLayoutSubviews();
    }

public:
    // Open to presentNow, which sets it to the first size and makes the first pair of layout calls
    // itself; otherwise the first layout here would count as a resize.
    QSizeF lastSize_;

private:
    // Weak, so that the overlay widget does not keep its presentation controller alive.
    std::weak_ptr<PresentationController> controller_;
};

// The kit's own animation: the presented view slides up from below the container and
// back down.
class SlideAnimator : public ViewControllerAnimatedTransitioning {
public:
    explicit SlideAnimator(bool presenting) : presenting_(presenting) {}

    double transitionDuration(const std::shared_ptr<TransitionContext> &) override { return slideDuration; }

    void animateTransition(const std::shared_ptr<TransitionContext> &context) override
    {
        View *container = context->containerView();
        const auto key = presenting_ ? TransitionContextKey::to : TransitionContextKey::from;
        QPointer<View> view = context->view(key);
        auto vc = context->viewController(key);
        // With nothing to move the transition still has to be completed, or the driver would stay
        // busy and later requests would wait forever.
        if (!container || !view) {
            context->completeTransition(!context->transitionWasCancelled());
            return;
        }
        const double below = container->bounds().height();
        QRectF end;
        if (presenting_) {
            if (view->parentWidget() != container)
                container->addSubview(view);
            end = context->finalFrame(vc);
            // Moves the start down until its top edge lies on the container's bottom edge. With a
            // container 600 high and a final top of 50, the shift is 550 and the view starts at
            // 600.
            view->setFrame(end.translated(0, below - end.y()));
        } else {
            const QRectF start = context->initialFrame(vc);
            // The same shift in the other direction: a sheet whose top is at 50 in a container 600
            // high ends at 600, just out of sight.
            end = start.translated(0, below - start.y());
        }
        auto animator = ViewPropertyAnimator::create(slideDuration, AnimationCurve::easeOut, [view, end] {
            if (view)
                view->setFrame(end);
        });
        // The animation must not keep the context alive. Once the record has dropped it, as when
        // the window goes away, this completion does nothing.
        std::weak_ptr<TransitionContext> weak = context;
        animator->addCompletion([weak](ViewAnimatingPosition) {
            if (auto c = weak.lock())
                c->completeTransition(!c->transitionWasCancelled());
        });
        animator->startAnimation();
    }

private:
    bool presenting_;
};

}  // namespace

// One presentation, kept from presentNow until it is dismissed, cancelled or loses its window. The
// record owns the presented controller but holds the presenter only weakly, so a presentation does
// not keep alive what lies under it.
struct OverlayPresentationDriver::Record {
    std::weak_ptr<ViewController> presenter;
    std::shared_ptr<ViewController> presented;
    std::shared_ptr<PresentationController> controller;
    std::shared_ptr<PresentationController> replaced;  // the controller's own, back after dismissal
    QPointer<QWidget> window;  // a Window; kept as a widget so that it can be compared while it is destroyed
    QPointer<ContainerView> container;
    QPointer<QWidget> previousFocus;  // gets the keyboard back when the presentation goes
    const QObject *windowId = nullptr;  // identifies the window once it is gone
    // True when the presenter is covered entirely; only then does it get disappear and appear
    // calls of its own.
    bool fullScreen = false;
    // Whether the window was on screen as the current transition began. The finishing code reads
    // this stored value so that its end calls match the begin calls.
    bool onScreen = false;
    // Set only while a transition runs. This is the reference that keeps the context alive, and in
    // a dismissal of several presentations only the topmost record has one.
    std::shared_ptr<TransitionContext> context;
    std::shared_ptr<TransitionCoordinator> coordinator;
    std::shared_ptr<ViewControllerAnimatedTransitioning> animator;
};

// Sees Escape and size changes of one window.
class OverlayWindowWatcher : public QObject {
public:
    // The window is the parent, so Qt deletes the watcher together with it. The driver is held
    // weakly because the window may outlive it.
    OverlayWindowWatcher(Window *window, std::weak_ptr<OverlayPresentationDriver> driver)
        : QObject(window)
        , driver_(std::move(driver))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // While the window is destroyed it is no longer a Window.
        auto *window = dynamic_cast<Window *>(watched);
        auto driver = driver_.lock();
        if (!window || !driver || watched != parent())
            return false;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return driver->handleEscape(window);
        if (event->type() == QEvent::KeyPress && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                                                  static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter))
            return driver->handleReturn(window);
        if (event->type() == QEvent::Resize)
            driver->layoutContainers(window);
        // A resize is only observed; the window still has to handle it itself.
        return false;
    }

private:
    std::weak_ptr<OverlayPresentationDriver> driver_;
};

OverlayPresentationDriver::OverlayPresentationDriver() = default;

OverlayPresentationDriver::~OverlayPresentationDriver()
{
    // A watcher whose window has gone was deleted with it and reads as null here; the others would
    // otherwise stay installed on living windows.
    for (auto &w : watchers_) {
        if (w)
            delete w.data();
    }
}

std::shared_ptr<OverlayPresentationDriver> OverlayPresentationDriver::installed()
{
    // Null when no driver is installed or when the installed one is of another class.
    return std::dynamic_pointer_cast<OverlayPresentationDriver>(ViewController::presentationDriver());
}

// The presenter is passed as null because it is not known yet; presentNow supplies it later
// through attach(). Apart from the popover style, every style gets the plain controller.
std::shared_ptr<PresentationController> OverlayPresentationDriver::makePresentationController(ViewController &presented)
{
    auto self = presented.weak_from_this().lock();
    if (presented.modalPresentationStyle() == ModalPresentationStyle::popover)
        return std::make_shared<PopoverPresentationController>(self, nullptr);
    return std::make_shared<PresentationController>(self, nullptr);
}

// ---------------------------------------------------------------- lookups

std::shared_ptr<OverlayPresentationDriver::Record> OverlayPresentationDriver::recordPresenting(const ViewController *presenter) const
{
    // Expects a non-null presenter: one that has expired also locks to null and would match a null
    // argument.
    for (const auto &r : records_) {
        if (r->presenter.lock().get() == presenter)
            return r;
    }
    return nullptr;
}

std::shared_ptr<OverlayPresentationDriver::Record> OverlayPresentationDriver::recordPresented(const ViewController *presented) const
{
    for (const auto &r : records_) {
        if (r->presented.get() == presented)
            return r;
    }
    return nullptr;
}

std::shared_ptr<OverlayPresentationDriver::Record> OverlayPresentationDriver::topRecord(const Window *window) const
{
    // Searched from the back because a newer presentation lies over the older ones in the same
    // window. The comparison is by widget address, with no cast of the stored pointer.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if ((*it)->window && (*it)->window.data() == static_cast<const QWidget *>(window))
            return *it;
    }
    return nullptr;
}

void OverlayPresentationDriver::removeRecord(const std::shared_ptr<Record> &record)
{
    records_.erase(std::remove(records_.begin(), records_.end(), record), records_.end());
}

View *OverlayPresentationDriver::containerViewFor(const ViewController *presented) const
{
    // Null both when the controller is not presented and when its overlay has already been
    // destroyed.
    auto r = recordPresented(presented);
    return r ? r->container.data() : nullptr;
}

void OverlayPresentationDriver::watchWindow(Window *window)
{
    // Entries of destroyed windows are dropped first, then a window that already has a watcher is
    // left alone. Two filters on one window would handle each key press twice.
    watchers_.erase(std::remove_if(watchers_.begin(), watchers_.end(), [](const QPointer<QObject> &w) { return w.isNull(); }),
                    watchers_.end());
    for (const auto &w : watchers_) {
        if (w->parent() == window)
            return;
    }
    watchers_.emplace_back(new OverlayWindowWatcher(window, weak_from_this()));
    std::weak_ptr<OverlayPresentationDriver> weak = weak_from_this();
    // Used only as an address to compare. When destroyed is emitted the object is down to its
    // QObject part and must not be used as a Window.
    const QObject *id = window;
    QObject::connect(window, &QObject::destroyed, [weak, id] {
        if (auto self = weak.lock())
            self->forgetWindow(id);
    });
}

void OverlayPresentationDriver::forgetWindow(const QObject *window)
{
    // Presentations whose window has gone end with it, a slide under way too: its context and
    // coordinator go with the record, and the slide's last frame finds nothing to finish.
    bool slideEnded = false;
    // Iterates over a copy because removeRecord() changes records_ during the loop. Newest first,
    // so nested presentations are unlinked before the ones they sit on.
    const auto records = records_;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const auto &r = *it;
        // The guarded window pointer may already be null at this point, so the plain address kept
        // in the record decides.
        if (r->windowId != window)
            continue;
        r->presented->setAppearanceHeldByTransition(false);
        ViewController::unlinkPresentation(r->presenter.lock());
        if (r->replaced)
            r->presented->setPresentationController(r->replaced);
        if (r->context) {
            // Noted before the record goes: if a slide was cut off, nobody else will call
            // endTransition() for it. With no slide lost, a transition in another window keeps
            // busy_ as it is.
            slideEnded = slideEnded || !r->context->isComplete();
            TransitionCoordinator::unregisterFor(r->presented.get(), r->coordinator.get());
            TransitionCoordinator::unregisterFor(r->presenter.lock().get(), r->coordinator.get());
        }
        removeRecord(r);
    }
    if (!slideEnded)
        return;
    // What waited for the slide goes on once the window is quite gone.
    busy_ = false;
    std::weak_ptr<OverlayPresentationDriver> weak = weak_from_this();
    dispatch::Queue::main().async([weak] {
        if (auto self = weak.lock())
            self->endTransition();
    });
}

void OverlayPresentationDriver::layoutContainers(Window *window)
{
    for (const auto &r : records_) {
        // The new frame makes the container lay itself out, which in turn lets the presentation
        // controller place the presented view again.
        if (r->window.data() == static_cast<QWidget *>(window) && r->container)
            r->container->setFrame(window->bounds());
    }
}

void OverlayPresentationDriver::endTransition()
{
    busy_ = false;
    // Stops as soon as a started request sets busy_ again. A request that finishes at once comes
    // back into this method, so the entry is taken off the queue before it runs and cannot run
    // twice.
    while (!busy_ && !waiting_.empty()) {
        auto next = std::move(waiting_.front());
        waiting_.pop_front();
        next();
    }
}

// ---------------------------------------------------------------- present

void OverlayPresentationDriver::present(const std::shared_ptr<ViewController> &presenter,
                                        const std::shared_ptr<ViewController> &presented, bool animated,
                                        std::function<void()> completion)
{
    if (busy_) {
        std::weak_ptr<OverlayPresentationDriver> weak = weak_from_this();
        // The queued call keeps both controllers alive until its turn but holds the driver weakly.
        // Its checks run in presentNow at that time, against the state left by the transitions
        // before it.
        waiting_.push_back([weak, presenter, presented, animated, completion] {
            if (auto self = weak.lock())
                self->presentNow(presenter, presented, animated, completion);
        });
        return;
    }
    presentNow(presenter, presented, animated, std::move(completion));
}

void OverlayPresentationDriver::presentNow(const std::shared_ptr<ViewController> &presenter,
                                           const std::shared_ptr<ViewController> &presented, bool animated,
                                           std::function<void()> completion)
{
    if (!presenter || !presented || presenter == presented)
        return;
    // A controller can be presented only once at a time and not while it is a child of another. A
    // refused request prints a line and does not run its completion.
    if (presented->presentingViewController() || presented->parent() || recordPresented(presented.get())) {
        foundation::print(QStringLiteral("Attempt to present %1, which is already presented or has a parent")
                              .arg(describe(presented.get())));
        return;
    }
    auto top = presenter;
    // The outermost ancestor does the presenting. A request from a screen inside a navigation
    // controller is recorded under that navigation controller, or under its own outermost parent.
    while (auto p = top->parent())
        top = p;
    // One presenter carries one presentation; a further one has to be presented from the
    // controller already on top.
    if (recordPresenting(top.get())) {
        foundation::print(QStringLiteral("Attempt to present %1 on %2, which is already presenting")
                              .arg(describe(presented.get()), describe(top.get())));
        return;
    }

    // Both unspecific styles become a page sheet here, so the code below and the controller's
    // attach() never see them.
    ModalPresentationStyle style = presented->modalPresentationStyle();
    if (style == ModalPresentationStyle::automatic || style == ModalPresentationStyle::none)
        style = ModalPresentationStyle::pageSheet;

    auto record = std::make_shared<Record>();
    record->presenter = top;
    record->presented = presented;

    // The presentation controller: the transitioning delegate's for a custom style, else
    // the controller's own (made now if nobody asked for it yet).
    auto delegate = style == ModalPresentationStyle::custom ? presented->transitioningDelegate() : nullptr;
    auto own = presented->presentationController();
    std::shared_ptr<PresentationController> pc;
    if (delegate)
        pc = delegate->presentationController(presented, top, presenter);
    // The delegate's controller takes the place of the presented one's own for this presentation.
    // It inherits the own controller's delegate unless it has one, so dismissal messages still
    // arrive, and the own controller waits in the record to be put back.
    if (pc && pc != own) {
        if (own && !pc->delegate())
            pc->setDelegate(own->delegate());
        record->replaced = own;
        presented->setPresentationController(pc);
    } else {
        pc = own ? own : makePresentationController(*presented);
        presented->setPresentationController(pc);
    }
    pc->attach(presented, top, style);
    record->controller = pc;

    // Linked and recorded before the window is looked up, so a presentation without a window also
    // counts as presented and can be dismissed.
    ViewController::linkPresentation(top, presented);
    records_.push_back(record);

    Window *window = Window::windowOf(top->viewIfLoaded());
    record->window = window;
    record->windowId = window;
    // Without a window there is nothing to show or animate: the completion runs at once, and
    // dismissNow later just removes the link and the record.
    if (!window) {
        if (completion)
            completion();
        return;
    }
    watchWindow(window);
    // Taken before the presented screen appears: it may take the keyboard itself.
    record->previousFocus = window->focusWidget();
    // Covers the whole window. It belongs to the window as a child, so the record only keeps a
    // guarded pointer to it.
    auto *container = new ContainerView(pc);
    record->container = container;
    container->setFrame(window->bounds());
    container->lastSize_ = container->bounds().size();
    pc->setContainerView(container);
    window->addSubview(container);
    record->fullScreen = pc->shouldPresentInFullscreen();
    record->onScreen = Window::isOnScreen(window);
    View *presentedView = presented->view();

    std::shared_ptr<ViewControllerAnimatedTransitioning> animator;
    std::shared_ptr<ViewControllerInteractiveTransitioning> interactor;
    if (animated) {
        if (delegate)
            animator = delegate->animationControllerForPresented(presented, top, presenter);
        // Used when the delegate offers no animator, and for every style other than custom.
        if (!animator)
            animator = std::make_shared<SlideAnimator>(true);
        if (delegate)
            interactor = delegate->interactionControllerForPresentation(animator);
        if (movesAtOnce(interactor)) {
            animated = false;
            animator.reset();
            interactor.reset();
        }
    }
    record->animator = animator;

    TransitionContext::Setup setup;
    setup.containerView = container;
    setup.from = top;
    setup.to = presented;
    setup.toView = presentedView;
    // Handed over only for the full-screen style; for the others the presenter's view stays where
    // it is and takes no part.
    setup.fromView = style == ModalPresentationStyle::fullScreen ? top->viewIfLoaded() : nullptr;
    setup.fromInitialFrame = setup.fromFinalFrame = container->bounds();
    setup.toFinalFrame = pc->frameOfPresentedViewInContainerView();
    setup.animated = animated;
    setup.presentationStyle = style;
    setup.animationController = animator;
    auto context = std::make_shared<TransitionContext>(setup);
    auto coordinator = std::make_shared<TransitionCoordinator>(context);
    record->context = context;
    record->coordinator = coordinator;
    // Registered for both ends before the appearance calls, so that code run by those calls can
    // already find the coordinator from either controller.
    TransitionCoordinator::registerFor(presented.get(), coordinator);
    TransitionCoordinator::registerFor(top.get(), coordinator);

    // Set before any outside code is called: a present or dismiss made from one of the callbacks
    // below is queued and does not start in the middle of this one.
    busy_ = true;
    presented->setAppearanceHeldByTransition(true);
    // The record holds the context: the context only looks its record up.
    std::weak_ptr<OverlayPresentationDriver> weak = weak_from_this();
    std::weak_ptr<Record> weakRecord = record;
    context->setCompletionHandler([weak, weakRecord, completion](bool completed) {
        auto self = weak.lock();
        // If the window went away meanwhile, the record has gone and there is nothing left to
        // finish.
        auto record = weakRecord.lock();
        if (self && record)
            self->finishPresentation(record, completed, completion);
    });
    // Skipped for a window that is not on screen. A sheet that leaves the presenter partly visible
    // sends calls to the presented controller only.
    if (record->onScreen) {
        if (record->fullScreen)
            top->beginAppearanceTransition(false, animated);
        presented->beginAppearanceTransition(true, animated);
    }
    pc->presentationTransitionWillBegin();
    // The container's first layout, before anything moves.
    pc->containerViewWillLayoutSubviews();
    pc->containerViewDidLayoutSubviews();

    if (!animated) {
        coordinator->transitionStarted();
        // The view gets its place and final frame before the transition is completed, because the
        // finishing code gives it the keyboard.
        if (presentedView->parentWidget() != container)
            container->addSubview(presentedView);
        presentedView->setFrame(setup.toFinalFrame);
        context->completeTransition(true);
        return;
    }
    // An interactor receives the context and drives the transition; otherwise the animator runs it
    // directly.
    if (interactor)
        interactor->startInteractiveTransition(context);
    else
        context->captureAnimators([&] { animator->animateTransition(context); }, false);
    coordinator->transitionStarted();
    // A screen reader speaks the sheet when the focus enters it: as it starts to slide in,
    // not once it has come to rest. A sheet the user drags in takes it when it is in.
    if (!interactor)
        giveKeyboard(*record);
}

void OverlayPresentationDriver::giveKeyboard(const Record &record)
{
    // Typing goes to the presentation, not to what lies under it; a control the presented
    // screen made first responder keeps the keyboard, else an alert's default button or
    // the sheet's first Tab stop takes it, so the arrows and the focus mark work at once.
    // The window's focus widget counts even while the window is not active.
    QWidget *focus = record.window ? record.window->focusWidget() : nullptr;
    if (!record.container || (focus && record.container->isAncestorOf(focus)))
        return;
    // The container takes the focus first, so the keyboard has left the screen below even if no
    // button or Tab stop is found next.
    record.container->setFocus(Qt::OtherFocusReason);
    if (auto alert = std::dynamic_pointer_cast<AlertController>(record.presented)) {
        const auto chosen = alert->defaultActionIndex();
        // An alert without a default action, or without a button for it, leaves the focus on the
        // container.
        if (Button *button = chosen ? alert->buttonForAction(*chosen) : nullptr)
            button->setFocus(Qt::OtherFocusReason);
    } else {
        Window::focusFirstStop(record.container);
    }
}

void OverlayPresentationDriver::finishPresentation(const std::shared_ptr<Record> &record, bool completed,
                                                   std::function<void()> completion)
{
    auto top = record->presenter.lock();
    auto presented = record->presented;
    auto pc = record->controller;
    // The controller hears the outcome first, while the container and the links are still in place
    // in both cases.
    pc->presentationTransitionDidEnd(completed);
    if (completed) {
        View *v = presented->view();
        // A custom animation that never placed the view still leaves it on screen.
        if (record->container && v->parentWidget() != record->container) {
            record->container->addSubview(v);
            v->setFrame(pc->frameOfPresentedViewInContainerView());
        }
        if (record->onScreen) {
            presented->endAppearanceTransition();
            if (record->fullScreen && top)
                top->endAppearanceTransition();
        }
        // For a slide this was already done at the start. If the focus is inside the container by
        // now the call changes nothing, so a field the user has moved to keeps it.
        giveKeyboard(*record);
    } else {
        if (record->onScreen) {
            // A cancelled presentation has already told the controller that it would appear, so a
            // disappearing pair closes this off. The full-screen presenter gets the opposite pair.
            presented->beginAppearanceTransition(false, true);
            presented->endAppearanceTransition();
            if (record->fullScreen && top) {
                top->beginAppearanceTransition(true, true);
                top->endAppearanceTransition();
            }
        }
        // Taken out before the container is deleted: Qt deletes child widgets with their parent,
        // and the controller still owns this view.
        if (View *v = presented->viewIfLoaded(); v && record->container && v->parentWidget() == record->container)
            View::removeWidgetFromSuperview(v);
        delete record->container.data();
        ViewController::unlinkPresentation(top);
        // Undoes the swap made in presentNow, so a later presentation starts from the controller's
        // own presentation controller again.
        if (record->replaced)
            presented->setPresentationController(record->replaced);
        removeRecord(record);
    }
    presented->setAppearanceHeldByTransition(false);
    record->coordinator->transitionEnded();
    TransitionCoordinator::unregisterFor(presented.get(), record->coordinator.get());
    TransitionCoordinator::unregisterFor(top.get(), record->coordinator.get());
    if (record->animator)
        record->animator->animationEnded(completed);
    // The transition's objects are dropped while the record itself may stay in records_ until the
    // dismissal.
    record->context.reset();
    record->coordinator.reset();
    record->animator.reset();
    // Cleared before the completion runs, so that a present or dismiss made there starts at once,
    // ahead of the queued requests. A cancelled presentation does not run its completion.
    busy_ = false;
    if (completed && completion)
        completion();
    endTransition();
}

// ---------------------------------------------------------------- dismiss

void OverlayPresentationDriver::dismiss(const std::shared_ptr<ViewController> &target, bool animated,
                                        std::function<void()> completion)
{
    if (busy_) {
        std::weak_ptr<OverlayPresentationDriver> weak = weak_from_this();
        // The final false marks a dismissal by code, after which the presentation controller's
        // delegate gets no did-dismiss message.
        waiting_.push_back([weak, target, animated, completion] {
            if (auto self = weak.lock())
                self->dismissNow(target, animated, completion, false);
        });
        return;
    }
    dismissNow(target, animated, std::move(completion), false);
}

void OverlayPresentationDriver::userDismiss(PresentationController &controller)
{
    auto driver = installed();
    // A dismissal by the user during a transition is dropped, not queued: it was aimed at what was
    // on screen at that moment.
    if (!driver || driver->busy_)
        return;
    std::shared_ptr<Record> record;
    for (const auto &r : driver->records_) {
        if (r->controller.get() == &controller)
            record = r;
    }
    // Only the topmost presentation of its window can be dismissed by the user; one that lies
    // under another is left alone.
    if (!record || !record->window || driver->topRecord(dynamic_cast<Window *>(record->window.data())) != record)
        return;
    if (record->presented->isModalInPresentation())
        return;
    driver->dismissNow(record->presented, true, nullptr, true);
}

bool OverlayPresentationDriver::handleReturn(Window *window)
{
    auto record = topRecord(window);
    // False leaves the key to the window. Return matters to an alert alone; for other
    // presentations it goes on to the focused control.
    if (!record || busy_)
        return false;
    if (auto alert = std::dynamic_pointer_cast<AlertController>(record->presented))
        return alert->handleReturn();
    return false;
}

bool OverlayPresentationDriver::handleEscape(Window *window)
{
    auto record = topRecord(window);
    if (!record || busy_)
        return false;
    // An alert decides about Escape itself, before the general rules for sheets below are
    // considered.
    if (auto alert = std::dynamic_pointer_cast<AlertController>(record->presented))
        return alert->handleEscape();
    if (!record->controller->dismissesOnEscape())
        return false;
    if (record->presented->isModalInPresentation()) {
        // Only its owner may end it; without one the key is not used.
        const auto delegate = record->controller->delegate();
        if (!delegate)
            return false;
        // The delegate is told about the attempt and decides what happens; the key counts as used
        // even if the sheet stays.
        delegate->presentationControllerDidAttemptToDismiss(*record->controller);
        return true;
    }
    userDismiss(*record->controller);
    return true;
}

void OverlayPresentationDriver::dismissNow(const std::shared_ptr<ViewController> &target, bool animated,
                                           std::function<void()> completion, bool byUser)
{
    if (!target)
        return;
    // What presents from here (or from an ancestor) goes; else what presents this.
    std::shared_ptr<Record> start;
    // Say A presents B and B presents C. Dismissing A finds the record of B, so B and C go.
    // Dismissing B finds the record of C, so only C goes. C presents nothing, so the second search
    // finds its own record and C goes. The parent steps let a screen nested in a container ask as
    // well.
    for (auto vc = target; vc && !start; vc = vc->parent())
        start = recordPresenting(vc.get());
    for (auto vc = target; vc && !start; vc = vc->parent())
        start = recordPresented(vc.get());
    if (!start) {
        // Nothing to dismiss still counts as done, so the caller's completion runs.
        if (completion)
            completion();
        return;
    }
    // Collects the presentations stacked on the first one, ordered from bottom to top: front() is
    // the start and back() is what the user sees.
    std::vector<std::shared_ptr<Record>> chain{start};
    while (auto next = recordPresenting(chain.back()->presented.get()))
        chain.push_back(next);

    // Links without a window just go.
    if (!start->window) {
        // From the top down, so no record is removed while another one still rests on it. No
        // appearance calls are made.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            ViewController::unlinkPresentation((*it)->presenter.lock());
            removeRecord(*it);
        }
        if (completion)
            completion();
        return;
    }

    // The topmost presentation supplies the style, the delegate and the view that moves; the
    // presenter at the bottom is what comes into sight.
    auto top = chain.back();
    auto bottomPresenter = start->presenter.lock();
    const ModalPresentationStyle style = top->controller->presentationStyle();
    auto delegate = style == ModalPresentationStyle::custom ? top->presented->transitioningDelegate() : nullptr;
    std::shared_ptr<ViewControllerAnimatedTransitioning> animator;
    std::shared_ptr<ViewControllerInteractiveTransitioning> interactor;
    if (animated) {
        if (delegate)
            animator = delegate->animationControllerForDismissed(top->presented);
        if (!animator)
            animator = std::make_shared<SlideAnimator>(false);
        if (delegate)
            interactor = delegate->interactionControllerForDismissal(animator);
        if (movesAtOnce(interactor)) {
            animated = false;
            animator.reset();
            interactor.reset();
        }
    }

    // Read afresh, since the window may have been shown or hidden after the presentation. It is
    // stored in each record so that finishDismissal uses the same answer.
    const bool onScreen = Window::isOnScreen(start->window.data());
    busy_ = true;
    for (const auto &r : chain) {
        r->presented->setAppearanceHeldByTransition(true);
        r->onScreen = onScreen;
    }
    if (onScreen) {
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            (*it)->presented->beginAppearanceTransition(false, animated);
        // The bottom presenter reappears only if the first presentation had covered it; under a
        // partial sheet it never disappeared.
        if (start->fullScreen && bottomPresenter)
            bottomPresenter->beginAppearanceTransition(true, animated);
    }

    TransitionContext::Setup setup;
    setup.containerView = top->container;
    setup.from = top->presented;
    setup.to = bottomPresenter;
    setup.fromView = top->presented->viewIfLoaded();
    // Taken from the first record's style, not the top's, because that one decides whether the
    // bottom presenter's view was covered.
    setup.toView = start->controller->presentationStyle() == ModalPresentationStyle::fullScreen && bottomPresenter
                       ? bottomPresenter->viewIfLoaded()
                       : nullptr;
    setup.fromInitialFrame = setup.fromView ? setup.fromView->frame() : QRectF();
    setup.toInitialFrame = setup.toFinalFrame = top->container ? top->container->bounds() : QRectF();
    setup.animated = animated;
    setup.presentationStyle = style;
    setup.animationController = animator;
    auto context = std::make_shared<TransitionContext>(setup);
    auto coordinator = std::make_shared<TransitionCoordinator>(context);
    top->context = context;
    top->coordinator = coordinator;
    top->animator = animator;
    // Each controller that leaves can find the same coordinator, although only the topmost record
    // stores it.
    for (const auto &r : chain)
        TransitionCoordinator::registerFor(r->presented.get(), coordinator);
    TransitionCoordinator::registerFor(bottomPresenter.get(), coordinator);

    std::weak_ptr<OverlayPresentationDriver> weak = weak_from_this();
    const std::vector<std::weak_ptr<Record>> weakChain(chain.begin(), chain.end());
    context->setCompletionHandler([weak, weakChain, byUser, completion](bool completed) {
        auto self = weak.lock();
        std::vector<std::shared_ptr<Record>> chain;
        for (const auto &r : weakChain)
            if (auto record = r.lock())
                chain.push_back(record);
        // If one of the records has gone, its window was destroyed and forgetWindow has already
        // cleaned up, so a partial chain is not finished.
        if (self && chain.size() == weakChain.size())
            self->finishDismissal(chain, completed, byUser, completion);
    });
    // Sent from top to bottom, before anything is hidden or moved.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->controller->dismissalTransitionWillBegin();
    // The top one animates away and shows the bottom presenter directly.
    for (const auto &r : chain) {
        if (r != top && r->container)
            r->container->setVisible(false);
    }
    if (!animated) {
        // Without animation the context is completed right here, and no animator or interactor is
        // involved.
        coordinator->transitionStarted();
        context->completeTransition(true);
        return;
    }
    if (interactor)
        interactor->startInteractiveTransition(context);
    else
        context->captureAnimators([&] { animator->animateTransition(context); }, false);
    coordinator->transitionStarted();
}

void OverlayPresentationDriver::finishDismissal(const std::vector<std::shared_ptr<Record>> &chain, bool completed,
                                                bool byUser, std::function<void()> completion)
{
    const auto top = chain.back();
    const auto start = chain.front();
    auto bottomPresenter = start->presenter.lock();
    auto coordinator = top->coordinator;
    auto animator = top->animator;
    // All controllers hear the outcome before containers are deleted or shown again.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->controller->dismissalTransitionDidEnd(completed);
    if (completed) {
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const auto &r = *it;
            // A view that still sits in its container is taken out first, since deleting the
            // container would delete its children too, and the controller may be presented again.
            if (View *v = r->presented->viewIfLoaded(); v && r->container && v->parentWidget() == r->container)
                View::removeWidgetFromSuperview(v);
            delete r->container.data();
            ViewController::unlinkPresentation(r->presenter.lock());
            if (r->replaced)
                r->presented->setPresentationController(r->replaced);
            removeRecord(r);
        }
        // The first record remembers the focus from before the whole chain. Later records may
        // point to widgets inside the overlays just deleted.
        if (start->previousFocus)
            start->previousFocus->setFocus(Qt::OtherFocusReason);
        if (top->onScreen) {
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                (*it)->presented->endAppearanceTransition();
            if (start->fullScreen && bottomPresenter)
                bottomPresenter->endAppearanceTransition();
        }
    } else {
        // A cancelled dismissal brings back the lower containers, which were hidden so that the
        // top one could move away over the bottom presenter.
        for (const auto &r : chain) {
            if (r->container)
                r->container->setVisible(true);
        }
        if (top->onScreen) {
            for (const auto &r : chain) {
                // Only controllers still marked as disappearing are turned back, so one whose
                // state was already reversed does not get a second pair.
                if (r->presented->appearanceState() == ViewController::AppearanceState::disappearing) {
                    r->presented->beginAppearanceTransition(true, true);
                    r->presented->endAppearanceTransition();
                }
            }
            if (start->fullScreen && bottomPresenter) {
                // The covered presenter was told that it would appear, so it now hears that it is
                // disappearing again.
                bottomPresenter->beginAppearanceTransition(false, true);
                bottomPresenter->endAppearanceTransition();
            }
        }
    }
    for (const auto &r : chain) {
        // The hold set on each controller at the start is released whether the dismissal completed
        // or not.
        r->presented->setAppearanceHeldByTransition(false);
        TransitionCoordinator::unregisterFor(r->presented.get(), coordinator.get());
    }
    TransitionCoordinator::unregisterFor(bottomPresenter.get(), coordinator.get());
    if (coordinator)
        coordinator->transitionEnded();
    if (animator)
        animator->animationEnded(completed);
    top->context.reset();
    top->coordinator.reset();
    top->animator.reset();
    busy_ = false;
    if (completed) {
        // Told only after a dismissal by the user, and only once the records and links are gone,
        // so the delegate can present again from here.
        if (byUser) {
            if (auto d = top->controller->delegate())
                d->presentationControllerDidDismiss(*top->controller);
        }
        if (completion)
            completion();
    }
    // Comes last, so requests made in the delegate call or the completion are started before those
    // that were already waiting.
    endTransition();
}

}  // namespace kit
