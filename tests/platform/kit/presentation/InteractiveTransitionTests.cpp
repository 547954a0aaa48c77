/*
 * Presents a half-height card through a custom transition and steers it by hand, either by calling
 * a percent-driven controller directly or through a pan gesture. A transitioning delegate supplies
 * the presentation controller that places the card, the animation that slides it and the
 * interaction controller that scrubs that animation. The animator's completion reports the end
 * through completeTransition, and the presentation controller's end callbacks land in the
 * delegate's list. An interactive start waits for the driver. After finish or cancel the clock has
 * to move before the end state is reached, except under instant animations.
 */
#include "KitNavSupport.h"

#include "platform/kit/controls/PanGestureRecognizer.h"
#include "platform/kit/presentation/PercentDrivenInteractiveTransition.h"
#include "platform/kit/presentation/PresentationController.h"
#include "platform/kit/presentation/TransitionContext.h"
#include "platform/kit/presentation/TransitionCoordinator.h"
#include "platform/kit/presentation/ViewControllerAnimatedTransitioning.h"
#include "platform/kit/presentation/ViewControllerTransitioningDelegate.h"
#include "platform/kit/views/ViewPropertyAnimator.h"

using kit::ModalPresentationStyle;
using kit::TransitionContext;
using kit::TransitionContextKey;

namespace {

// A bottom card over half the container that leaves the presenter on screen.
class CardPresentationController : public kit::PresentationController {
public:
    using kit::PresentationController::PresentationController;
    // Keeps the presenter out of the transition: the root is expected to get no appearance
    // callbacks while the card comes and goes.
    bool shouldPresentInFullscreen() const override { return false; }
    QRectF frameOfPresentedViewInContainerView() const override
    {
        // In the 1000 by 700 container of these tests this gives a rectangle at y 350, 1000 wide
        // and 350 high.
        const QRectF b = containerView()->bounds();
        return QRectF(0, b.height() / 2, b.width(), b.height() / 2);
    }
    void presentationTransitionWillBegin() override
    {
        kit::PresentationController::presentationTransitionWillBegin();
        // The animation moves the card's view inside the container, so the view is added before
        // the transition starts.
        containerView()->addSubview(presentedView());
    }
    // Points at the list in the CardTransition that made this object, so that list has to outlive
    // it. Null means the end callbacks are not recorded.
    std::vector<std::pair<QString, bool>> *calls = nullptr;
    std::vector<QSizeF> layouts;
    void containerViewDidLayoutSubviews() override { layouts.push_back(containerView()->bounds().size()); }
    void presentationTransitionDidEnd(bool completed) override
    {
        if (calls)
            calls->emplace_back("presentationDidEnd", completed);
    }
    void dismissalTransitionDidEnd(bool completed) override
    {
        if (calls)
            calls->emplace_back("dismissalDidEnd", completed);
    }
};

// Slides the card; scrubbable through an interruptible animator.
class CardAnimation : public kit::ViewControllerAnimatedTransitioning {
public:
    explicit CardAnimation(bool presenting) : presenting_(presenting) {}
    double transitionDuration(const std::shared_ptr<TransitionContext> &) override { return 0.3; }
    void animateTransition(const std::shared_ptr<TransitionContext> &context) override
    {
        // Runs the very animation that a driver would scrub, so both ways move and complete the
        // card alike.
        interruptibleAnimator(context)->startAnimation();
    }
    std::shared_ptr<kit::ViewPropertyAnimator> interruptibleAnimator(const std::shared_ptr<TransitionContext> &context) override
    {
        const auto key = presenting_ ? TransitionContextKey::to : TransitionContextKey::from;
        // Guarded pointer: the animation block tests it, as the view may be destroyed before the
        // block runs.
        QPointer<kit::View> view = context->view(key);
        auto vc = context->viewController(key);
        const QRectF rest = presenting_ ? context->finalFrame(vc) : context->initialFrame(vc);
        // One card height down: with a rest position of y 350 and a height of 350 the card waits
        // at y 700, just below the container.
        const QRectF away = rest.translated(0, rest.height());
        // The start position is set while the animator is being built, so the card is already out
        // of sight when an interactive transition holds still at 0.
        if (presenting_)
            view->setFrame(away);
        const QRectF target = presenting_ ? rest : away;
        auto animator = kit::ViewPropertyAnimator::create(0.3, kit::AnimationCurve::easeOut, [view, target] {
            if (view)
                view->setFrame(target);
        });
        // Held weakly so that the animator's completion does not keep the transition context
        // alive.
        std::weak_ptr<TransitionContext> weak = context;
        animator->addCompletion([weak](kit::ViewAnimatingPosition) {
            // This completion serves finished and cancelled transitions alike; the negated cancel
            // flag tells the context which of the two it was.
            if (auto c = weak.lock())
                c->completeTransition(!c->transitionWasCancelled());
        });
        return animator;
    }

private:
    bool presenting_;
};

class Driver : public kit::PercentDrivenInteractiveTransition {
public:
    bool interactive = true;
    // True holds a starting transition until the driver moves it. False lets it run on the clock,
    // though the driver can still pause it and take over.
    bool wantsInteractiveStart() const override { return interactive; }
};

class CardTransition : public kit::ViewControllerTransitioningDelegate {
public:
    // One driver serves presentation and dismissal, so a test steers both through the same object,
    // one after the other.
    std::shared_ptr<Driver> driver = std::make_shared<Driver>();
    std::vector<std::pair<QString, bool>> calls;
    std::shared_ptr<kit::PresentationController> presentationController(const kit::ViewControllerPtr &presented,
                                                                        const kit::ViewControllerPtr &presenting,
                                                                        const kit::ViewControllerPtr &source) override
    {
        auto pc = std::make_shared<CardPresentationController>(presented, presenting ? presenting : source);
        pc->calls = &calls;
        return pc;
    }
    std::shared_ptr<kit::ViewControllerAnimatedTransitioning> animationControllerForPresented(
        const kit::ViewControllerPtr &, const kit::ViewControllerPtr &, const kit::ViewControllerPtr &) override
    {
        return std::make_shared<CardAnimation>(true);
    }
    std::shared_ptr<kit::ViewControllerAnimatedTransitioning> animationControllerForDismissed(const kit::ViewControllerPtr &) override
    {
        return std::make_shared<CardAnimation>(false);
    }
    std::shared_ptr<kit::ViewControllerInteractiveTransitioning> interactionControllerForPresentation(
        const std::shared_ptr<kit::ViewControllerAnimatedTransitioning> &) override
    {
        return driver;
    }
    std::shared_ptr<kit::ViewControllerInteractiveTransitioning> interactionControllerForDismissal(
        const std::shared_ptr<kit::ViewControllerAnimatedTransitioning> &) override
    {
        return driver;
    }
};

class InteractiveTransition : public kitnav::KitNavTest {
protected:
    void SetUp() override
    {
        kitnav::KitNavTest::SetUp();
        root = make("root");
        show(root);
        card = make("card");
        card->setModalPresentationStyle(ModalPresentationStyle::custom);
        card->setTransitioningDelegate(transition);
    }
    std::shared_ptr<kittest::RecordingViewController> root, card;
    std::shared_ptr<CardTransition> transition = std::make_shared<CardTransition>();
};

TEST_F(InteractiveTransition, AFinishedPresentationLeavesTheCardPresented)
{
    bool done = false;
    root->present(card, true, [&] { done = true; });
    // Interactive from the start: nothing moves until the driver says so.
    clock->advance(1);
    EXPECT_FALSE(done);
    EXPECT_EQ(card->view()->frame().y(), 700);
    transition->driver->updateInteractiveTransition(0.5);
    EXPECT_DOUBLE_EQ(transition->driver->percentComplete(), 0.5);
    EXPECT_LT(card->view()->frame().y(), 700);
    EXPECT_GT(card->view()->frame().y(), 350);
    transition->driver->finishInteractiveTransition();
    clock->advance(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(root->presentedViewController(), card);
    EXPECT_EQ(card->view()->frame(), QRectF(0, 350, 1000, 350));
    EXPECT_EQ(card->view()->parentWidget(), containerOf(card));
    EXPECT_EQ(take(), (QStringList{"card:viewDidLoad", "card:willAppear", "card:didAppear"}));
    EXPECT_EQ(transition->calls, (std::vector<std::pair<QString, bool>>{{"presentationDidEnd", true}}));
    EXPECT_DOUBLE_EQ(transition->driver->percentComplete(), 0.0) << "no transition runs any more";
}

TEST_F(InteractiveTransition, ACancelledPresentationLeavesNothingBehind)
{
    bool done = false;
    root->present(card, true, [&] { done = true; });
    transition->driver->updateInteractiveTransition(0.4);
    transition->driver->cancelInteractiveTransition();
    clock->advance(1);
    EXPECT_FALSE(done);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(card->presentingViewController(), nullptr);
    EXPECT_EQ(containerOf(card), nullptr);
    EXPECT_EQ(card->view()->parentWidget(), nullptr);
    // The card had been told it would appear, so the cancel is answered with willDisappear and
    // didDisappear; didAppear is absent because the card did not get that far.
    EXPECT_EQ(take(), (QStringList{"card:viewDidLoad", "card:willAppear", "card:willDisappear", "card:didDisappear"}));
    EXPECT_EQ(transition->calls, (std::vector<std::pair<QString, bool>>{{"presentationDidEnd", false}}));
    // And it can be presented again.
    transition->driver->interactive = false;
    root->present(card, true);
    clock->advance(1);
    EXPECT_EQ(root->presentedViewController(), card);
}

TEST_F(InteractiveTransition, ACancelledDismissalKeepsTheCardAndAFinishedOneRemovesIt)
{
    transition->driver->interactive = false;
    root->present(card, true);
    clock->advance(1);
    take();

    transition->driver->interactive = true;
    int completions = 0;
    card->dismiss(true, [&] { ++completions; });
    transition->driver->updateInteractiveTransition(0.3);
    transition->driver->cancelInteractiveTransition();
    clock->advance(1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(root->presentedViewController(), card);
    EXPECT_EQ(card->view()->frame(), QRectF(0, 350, 1000, 350)) << "back in place";
    // The announced disappearance is taken back with willAppear and didAppear; didDisappear is not
    // sent.
    EXPECT_EQ(take(), (QStringList{"card:willDisappear", "card:willAppear", "card:didAppear"}));

    card->dismiss(true, [&] { ++completions; });
    transition->driver->updateInteractiveTransition(0.6);
    transition->driver->finishInteractiveTransition();
    clock->advance(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(containerOf(card), nullptr);
    EXPECT_EQ(take(), (QStringList{"card:willDisappear", "card:didDisappear"}));
    // The list is not cleared between steps, so it holds the first presentation, the cancelled
    // dismissal with false and the finished one with true.
    EXPECT_EQ(transition->calls, (std::vector<std::pair<QString, bool>>{
                                     {"presentationDidEnd", true}, {"dismissalDidEnd", false}, {"dismissalDidEnd", true}}));
}

TEST_F(InteractiveTransition, ARunningTransitionCanBePausedAndSteered)
{
    transition->driver->interactive = false;
    root->present(card, true);
    clock->advance(0.1);
    // 0.1 of the 0.3 seconds have passed, so the pause catches the card on its way and the
    // progress lies strictly between 0 and 1.
    transition->driver->pauseInteractiveTransition();
    const double paused = transition->driver->percentComplete();
    EXPECT_GT(paused, 0.0);
    EXPECT_LT(paused, 1.0);
    clock->advance(1);
    EXPECT_DOUBLE_EQ(transition->driver->percentComplete(), paused) << "a paused transition stays put";
    transition->driver->finishInteractiveTransition();
    clock->advance(1);
    EXPECT_EQ(root->presentedViewController(), card);
    EXPECT_EQ(card->view()->frame(), QRectF(0, 350, 1000, 350));
}

TEST_F(InteractiveTransition, TheContainerIsLaidOutBeforeTheTransitionAndWhenTheWindowResizes)
{
    kit::ScopedInstantAnimations instant;
    transition->driver->interactive = false;
    root->present(card, true);
    auto pc = std::dynamic_pointer_cast<CardPresentationController>(card->presentationController());
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->layouts, std::vector<QSizeF>{QSizeF(1000, 700)});
    window->resize(600, 400);
    EXPECT_EQ(pc->layouts, (std::vector<QSizeF>{QSizeF(1000, 700), QSizeF(600, 400)}));
    card->dismiss(false);
    // pc still owns the old controller here, so a new one cannot share its address and the
    // comparison is reliable.
    EXPECT_NE(card->presentationController(), pc) << "the delegate's controller goes with the presentation";
}

TEST_F(InteractiveTransition, InstantAnimationsFinishInteractiveStepsAtOnce)
{
    kit::ScopedInstantAnimations instant;
    root->present(card, true);
    EXPECT_EQ(root->presentedViewController(), card) << "linked as soon as the presentation starts";
    transition->driver->updateInteractiveTransition(0.7);
    // Even with instant animations the interactive start waits for the driver; finish then
    // completes the move without a clock step.
    transition->driver->finishInteractiveTransition();
    EXPECT_EQ(card->view()->frame(), QRectF(0, 350, 1000, 350));
    EXPECT_EQ(transition->calls.size(), 1u);
}

TEST_F(InteractiveTransition, ANonFullScreenCustomPresentationLeavesThePresentersAppearanceAlone)
{
    kit::ScopedInstantAnimations instant;
    transition->driver->interactive = false;
    root->present(card, true);
    card->dismiss(true);
    EXPECT_EQ(take(), (QStringList{"card:viewDidLoad", "card:willAppear", "card:didAppear", "card:willDisappear",
                                   "card:didDisappear"}));
}

// A drag on the card steers its dismissal: the transition starts under the finger from
// the pan's began action and follows the pan until it is released.
class DragToClose : public kit::PercentDrivenInteractiveTransition {
public:
    std::weak_ptr<kit::ViewController> card;
    QPointer<kit::PanGestureRecognizer> pan;
    // The dismissal is interactive when it is started from the pan's began action; one started
    // while the pan is in another state plays as an ordinary animation.
    bool wantsInteractiveStart() const override { return pan && pan->state() == kit::GestureRecognizer::State::began; }
    void attach(const std::shared_ptr<kit::ViewController> &vc)
    {
        card = vc;
        pan = new kit::PanGestureRecognizer([this](kit::GestureRecognizer &r) { handle(static_cast<kit::PanGestureRecognizer &>(r)); });
        pan->addToView(vc->view());
    }
    void handle(kit::PanGestureRecognizer &r)
    {
        auto vc = card.lock();
        // The card's height turns a distance into progress: 35 of 350 is 0.1. The 1 avoids a
        // division by zero when the card is gone.
        const double h = vc ? vc->view()->frame().height() : 1;
        switch (r.state()) {
        case kit::GestureRecognizer::State::began:
            // Pausing first catches a transition that is still running. A progress of 0 is then
            // taken to mean that none is under way, and the dismissal is started here while the
            // state is still began, which wantsInteractiveStart asks for.
            pauseInteractiveTransition();
            if (percentComplete() == 0 && vc)
                vc->dismiss(true);
            break;
        case kit::GestureRecognizer::State::changed: {
            const double dy = r.translation().y();
            // The translation is reset after it is read, so each dy is the distance since the last
            // change and can be added to the progress. Without the reset, earlier distance would
            // be counted again.
            r.setTranslation(QPointF());
            updateInteractiveTransition(percentComplete() + dy / h);
            break;
        }
        case kit::GestureRecognizer::State::ended:
            // Strictly more than half closes the card; a release at exactly 0.5 sends it back.
            if (percentComplete() > 0.5)
                finishInteractiveTransition();
            else
                cancelInteractiveTransition();
            break;
        default: break;
        }
    }
};

class DragTransition : public CardTransition {
public:
    std::shared_ptr<DragToClose> drag = std::make_shared<DragToClose>();
    std::shared_ptr<kit::ViewControllerInteractiveTransitioning> interactionControllerForPresentation(
        const std::shared_ptr<kit::ViewControllerAnimatedTransitioning> &) override
    {
        // With no interaction controller the presentation runs on the clock, and the drag steers
        // just the dismissal.
        return nullptr;
    }
    std::shared_ptr<kit::ViewControllerInteractiveTransitioning> interactionControllerForDismissal(
        const std::shared_ptr<kit::ViewControllerAnimatedTransitioning> &) override
    {
        return drag;
    }
};

TEST_F(InteractiveTransition, ADragStartedOnThePresentedViewClosesItInProportion)
{
    auto drag = std::make_shared<DragTransition>();
    card->setTransitioningDelegate(drag);
    root->present(card, true);
    clock->advance(1);
    drag->drag->attach(card);
    ASSERT_EQ(card->view()->frame(), QRectF(0, 350, 1000, 350));

    // Down by 20%, then back up: the card follows and returns.
    auto *pan = drag->drag->pan.data();
    // The touch goes from y 10 to 95, which is 85 of the card's 350 or about 0.24. That puts the
    // card near y 435, and since 0.24 is below one half the release cancels.
    pan->touchesBegan(QPointF(500, 10));
    pan->touchesMoved(QPointF(500, 25));
    pan->touchesMoved(QPointF(500, 95));
    EXPECT_EQ(root->presentedViewController(), card) << "dismissal under way, not done";
    EXPECT_NEAR(card->view()->frame().y(), 350 + 85, 1) << "the pan's translation since touch-down";
    pan->touchesEnded(QPointF(500, 95));
    clock->advance(1);
    EXPECT_EQ(root->presentedViewController(), card);
    EXPECT_EQ(card->view()->frame(), QRectF(0, 350, 1000, 350));

    // Down by more than half: it closes.
    pan->touchesBegan(QPointF(500, 10));
    // This drag covers 230 of 350, about 0.66, so the release finishes the dismissal. It uses the
    // same recognizer, which has to work again after the cancelled drag.
    pan->touchesMoved(QPointF(500, 40));
    pan->touchesMoved(QPointF(500, 240));
    pan->touchesEnded(QPointF(500, 240));
    clock->advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

}  // namespace
