/*
 * Runs view animations on a virtual clock, so values partway through can be checked by advancing
 * time by hand. A block sets the final values, the view is rewound to where it started, and each
 * advance moves it on until the completion runs. ViewAnimation plays a block straight away or
 * after a delay, while ViewPropertyAnimator can also be scrubbed, reversed and stopped. The tests
 * share one box view inside a shown root controller. The later ones check what keeps an animator
 * and its closures alive.
 */
#include "tests/platform/kit/presentation/KitNavSupport.h"

#include "platform/kit/views/ViewAnimation.h"
#include "platform/kit/views/ViewPropertyAnimator.h"

using kit::ViewAnimatingPosition;
using kit::ViewAnimation;
using kit::ViewPropertyAnimator;

namespace {

class Animation : public kitnav::KitNavTest {
protected:
    void SetUp() override
    {
        kitnav::KitNavTest::SetUp();
        root = make("root");
        show(root);
        box = new kit::View;
        root->view()->addSubview(box);
        // The box starts at x = 0 with a width of 100, and the expected positions below are
        // counted from there.
        box->setFrame(QRectF(0, 0, 100, 100));
    }
    std::shared_ptr<kittest::RecordingViewController> root;
    kit::View *box = nullptr;
};

TEST_F(Animation, ABlockMovesViewsOverTheDurationOnTheClock)
{
    // A list and not a flag, so that a completion called twice would be noticed.
    std::vector<bool> finished;
    ViewAnimation::animate(
        1.0, 0, kit::AnimationCurve::linear,
        [&] {
            box->setFrame(QRectF(200, 0, 100, 100));
            box->setAlpha(0);
        },
        [&](bool f) { finished.push_back(f); });
    EXPECT_EQ(box->frame().x(), 0) << "rewound to where it started";
    EXPECT_DOUBLE_EQ(box->alpha(), 1.0);
    clock->advance(0.5);
    // Half of a linear one-second run: x is halfway from 0 to 200, and alpha is halfway from 1 to
    // 0.
    EXPECT_NEAR(box->frame().x(), 100, 2);
    EXPECT_NEAR(box->alpha(), 0.5, 0.02);
    EXPECT_TRUE(finished.empty());
    clock->advance(0.5);
    EXPECT_EQ(box->frame().x(), 200);
    EXPECT_DOUBLE_EQ(box->alpha(), 0.0);
    EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(Animation, BlocksChangingOneValueAddUp)
{
    // Out to 100 over the whole run, and back to 0 over its second half: the moves add up.
    auto animator = ViewPropertyAnimator::create(1.0, kit::AnimationCurve::linear,
                                                 [&] { box->setFrame(QRectF(100, 0, 100, 100)); });
    // The last argument is a fraction of the animator's duration, so this block plays from 0.5 s
    // to 1 s.
    animator->addAnimations([&] { box->setFrame(QRectF(0, 0, 100, 100)); }, 0.5);
    animator->startAnimation();
    EXPECT_EQ(box->frame().x(), 0);
    // At 0.75 s the first move has added 75. The second, which runs from 100 back to 0, is half
    // done and takes away 50, leaving 25. At 1 s it is 100 less 100, which is 0.
    const std::pair<double, double> samples[] = {{0.25, 25}, {0.5, 50}, {0.75, 25}, {1.0, 0}};
    double at = 0;
    for (const auto &[t, x] : samples) {
        // advance() takes a step and not a point in time, so the time already reached is
        // subtracted.
        clock->advance(t - at);
        at = t;
        EXPECT_NEAR(box->frame().x(), x, 2) << "at " << t << " s";
    }
    EXPECT_EQ(box->frame(), QRectF(0, 0, 100, 100));
}

TEST_F(Animation, WhatTheBlockLeftAloneIsNotHeldWhereItWas)
{
    // A fade that starts before layout: the view is placed while it fades and stays placed.
    ViewAnimation::animate(1.0, 0, kit::AnimationCurve::linear, [&] { box->setAlpha(0); }, nullptr);
    // The frame is set after the animation has begun and outside its block. An animation that
    // wrote back the whole state of the view would undo this on its next frame.
    box->setFrame(QRectF(10, 20, 300, 400));
    clock->advance(0.5);
    EXPECT_EQ(box->frame(), QRectF(10, 20, 300, 400));
    EXPECT_NEAR(box->alpha(), 0.5, 0.02);
    clock->advance(0.5);
    EXPECT_EQ(box->frame(), QRectF(10, 20, 300, 400));
    EXPECT_DOUBLE_EQ(box->alpha(), 0.0);
}

TEST_F(Animation, InstantAnimationsTakeEffectAndCompleteAtOnce)
{
    // Holds until the end of the test. The clock is never advanced here, so the five-second
    // animation below must finish inside the call itself.
    kit::ScopedInstantAnimations instant;
    bool finished = false;
    ViewAnimation::animate(5, [&] { box->setFrame(QRectF(50, 50, 10, 10)); }, [&](bool f) { finished = f; });
    EXPECT_TRUE(finished);
    EXPECT_EQ(box->frame(), QRectF(50, 50, 10, 10));
}

TEST_F(Animation, ADelayedBlockWaitsAndChangesMadeWithoutAnimationDoNotMove)
{
    ViewAnimation::animate(0.2, 0.3, kit::AnimationCurve::easeInOut, [&] {
        box->setAlpha(0.2);
        // The frame change sits inside a delayed, animated block, yet it takes effect at once:
        // performWithoutAnimation exempts it from both the delay and the animation.
        ViewAnimation::performWithoutAnimation([&] { box->setFrame(QRectF(10, 10, 100, 100)); });
    });
    EXPECT_EQ(box->frame().x(), 10) << "placed at once";
    clock->advance(0.29);
    EXPECT_DOUBLE_EQ(box->alpha(), 1.0) << "nothing before the delay";
    // The clock now stands at 0.54 s, past the 0.3 s delay and the 0.2 s run, which end together
    // at 0.5 s.
    clock->advance(0.25);
    EXPECT_DOUBLE_EQ(box->alpha(), 0.2);
    EXPECT_EQ(box->frame().x(), 10);
}

TEST_F(Animation, AnAnimatorScrubsReversesAndReportsWhereItEnded)
{
    auto animator = ViewPropertyAnimator::create(1.0, kit::AnimationCurve::linear, [&] { box->setTranslation(QPointF(100, 0)); });
    std::vector<ViewAnimatingPosition> ends;
    animator->addCompletion([&](ViewAnimatingPosition p) { ends.push_back(p); });
    // Scrubbing makes the animator active without starting it, so it holds at a quarter of the
    // way, x = 25, however far the clock moves.
    animator->setFractionComplete(0.25);
    EXPECT_EQ(animator->state(), ViewPropertyAnimator::State::active);
    EXPECT_FALSE(animator->isRunning());
    EXPECT_NEAR(box->translation().x(), 25, 0.5);
    clock->advance(1);
    EXPECT_NEAR(box->translation().x(), 25, 0.5) << "paused";

    // Reversed at a quarter of a one-second run, it has 0.25 s to go back. After 0.2 s it is at
    // 0.05 of the way, x = 5, and the next 0.1 s takes it past the start, where it completes.
    animator->setReversed(true);
    animator->startAnimation();
    clock->advance(0.2);
    EXPECT_NEAR(box->translation().x(), 5, 2);
    clock->advance(0.1);
    // A reversed run reports start and not end, so a completion can tell which way the animation
    // went.
    EXPECT_EQ(ends, std::vector<ViewAnimatingPosition>{ViewAnimatingPosition::start});
    EXPECT_EQ(box->translation(), QPointF(0, 0));
    EXPECT_EQ(animator->state(), ViewPropertyAnimator::State::inactive);
}

TEST_F(Animation, StoppingWithoutFinishingKeepsThePlaceSkipsTheCompletionAndLetsGoOfWhatItRan)
{
    auto blockToken = std::make_shared<int>(0);
    auto completionToken = std::make_shared<int>(0);
    // The tokens are moved into the two closures, which leaves the closures as their sole owners.
    // The weak pointers expire exactly when the animator lets go of its block and its completion.
    std::weak_ptr<int> heldByBlock = blockToken, heldByCompletion = completionToken;
    auto animator = ViewPropertyAnimator::create(1.0, kit::AnimationCurve::linear,
                                                 [this, t = std::move(blockToken)] { box->setAlpha(0); });
    bool completed = false;
    animator->addCompletion([&completed, t = std::move(completionToken)](ViewAnimatingPosition) { completed = true; });
    animator->startAnimation();
    clock->advance(0.5);
    // True stops without finishing: the box stays at the alpha it had reached, and the completion
    // is dropped unheard.
    animator->stopAnimation(true);
    EXPECT_TRUE(heldByBlock.expired()) << "while its owner still holds the animator";
    EXPECT_TRUE(heldByCompletion.expired());
    clock->advance(1);
    EXPECT_FALSE(completed);
    EXPECT_NEAR(box->alpha(), 0.5, 0.02);
    animator->startAnimation();
    clock->advance(1);
    EXPECT_NEAR(box->alpha(), 0.5, 0.02) << "started again, it has nothing left to play";

    auto other = ViewPropertyAnimator::create(1.0, kit::AnimationCurve::linear, [&] { box->setAlpha(1); });
    std::vector<ViewAnimatingPosition> ends;
    other->addCompletion([&](ViewAnimatingPosition p) { ends.push_back(p); });
    other->startAnimation();
    // False leaves the animator in the stopped state, waiting for finishAnimation(). That call
    // then puts the box at the chosen end and runs the completion, without the clock moving.
    other->stopAnimation(false);
    EXPECT_EQ(other->state(), ViewPropertyAnimator::State::stopped);
    other->finishAnimation(ViewAnimatingPosition::end);
    EXPECT_EQ(ends, std::vector<ViewAnimatingPosition>{ViewAnimatingPosition::end});
    EXPECT_DOUBLE_EQ(box->alpha(), 1.0);
}

TEST_F(Animation, ARunningAnimatorOutlivesItsLastOwner)
{
    bool completed = false;
    {
        // The one owning pointer goes out of scope while the animation is still running, so the
        // running animation itself must keep the animator alive.
        auto animator = ViewPropertyAnimator::createSpring(0.5, 0.3, [&] { box->setFrame(QRectF(0, 40, 100, 100)); });
        animator->addCompletion([&](ViewAnimatingPosition) { completed = true; });
        animator->startAnimation();
    }
    clock->advance(0.6);
    EXPECT_TRUE(completed);
    // Past its 0.5 s the spring has settled exactly on the target, which is why no tolerance is
    // needed.
    EXPECT_EQ(box->frame().y(), 40);
}

// A clock dropped mid-run (the program or a test ending) takes the animator with it: nothing but
// its next frame owned it, and what its blocks and completions hold is let go.
TEST_F(Animation, AnAnimatorWhoseClockGoesMidRunReleasesItsBlocksAndCompletions)
{
    // An advanceBy of 0 also marks the case that is scrubbed to 0.3 before it starts. In the
    // second case 0.5 s falls well inside the 2 s delay, so the animation has not begun when its
    // clock goes.
    struct Case {
        const char *name;
        double delay;
        double advanceBy;
    };
    const Case cases[] = {{"running", 0, 0.5}, {"waiting out its delay", 2, 0.5}, {"scrubbed then resumed", 0, 0}};
    for (const auto &c : cases) {
        auto blockToken = std::make_shared<int>(0);
        auto completionToken = std::make_shared<int>(0);
        std::weak_ptr<int> heldByBlock = blockToken, heldByCompletion = completionToken;
        std::weak_ptr<ViewPropertyAnimator> animatorLeft;
        bool completed = false;
        {
            // This clock takes the place of the fixture's inside the braces, and the closing brace
            // destroys it while the animator still waits for a frame.
            dispatch::ScopedVirtualClock inner;
            auto animator = ViewPropertyAnimator::create(1.0, kit::AnimationCurve::linear,
                                                         [this, t = std::move(blockToken)] { box->setAlpha(0); });
            animator->addCompletion([&completed, t = std::move(completionToken)](ViewAnimatingPosition) { completed = true; });
            animatorLeft = animator;
            if (c.advanceBy == 0)
                animator->setFractionComplete(0.3);
            animator->startAnimation(c.delay);
            // From here the test holds just a weak pointer, so whatever keeps the animator alive
            // has to be its pending work on the inner clock.
            animator.reset();
            inner->advance(c.advanceBy);
            EXPECT_FALSE(animatorLeft.expired()) << c.name << ": runs on with no owner";
        }
        EXPECT_FALSE(completed) << c.name;
        EXPECT_TRUE(animatorLeft.expired()) << c.name;
        EXPECT_TRUE(heldByBlock.expired()) << c.name;
        EXPECT_TRUE(heldByCompletion.expired()) << c.name;
        // A broken-off run can leave the box partly faded, so the next case is given a fully
        // opaque one again.
        box->setAlpha(1);
    }
}

}  // namespace
