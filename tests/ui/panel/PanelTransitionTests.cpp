/*
 * Tests a panel that slides up from the bottom over a dimmed screen: its frame, how it is
 * presented and dismissed, and the pans that steer both. The fixture ties a window, a presenting
 * controller, the panel and one PanelTransition together. Tests present through the root
 * controller, feed touches straight to the driver's recognizer and then read frames and alpha
 * values. Slides run on the virtual clock, so nothing moves until a test advances it, and the
 * speed of a pan comes from that clock too. The last two tests drive other recognizer code without
 * the fixture.
 */
#include "support/ConsoleCapture.h"

#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/views/Color.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/presentation/OverlayPresentationDriver.h"
#include "platform/kit/controls/PanGestureRecognizer.h"
#include "platform/kit/application/SystemAppearance.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/kit/presentation/Window.h"
#include "ui/panel/DimmPresentationController.h"
#include "ui/panel/InstantPanGestureRecognizer.h"
#include "ui/panel/PanelTransition.h"
#include "ui/panel/SwipeInteractionController.h"
#include "ui/panel/TransitionDriver.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>

namespace {

using kit::UserInterfaceIdiom;

// A window of the given height on the virtual clock, a screen in it, and a panel screen
// that the screen presents through its own panel transition.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
        kit::Application::shared().reset();
        open(600);
    }
    void TearDown() override
    {
        // Lets running slides finish while the controllers and the window still exist; only then
        // are they released, the panel before its presenter and the window last.
        clock->advance(5);
        panel.reset();
        root.reset();
        window.reset();
        QCoreApplication::processEvents();
        kit::Application::shared().reset();
    }
    // May be called again for another height once the old window has been reset; root, panel and
    // transition are reused. The custom style and the delegate together route the presentation
    // through the fixture's transition.
    void open(int height)
    {
        window = std::make_shared<kit::Window>();
        window->resize(1000, height);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        panel->setModalPresentationStyle(kit::ModalPresentationStyle::custom);
        panel->setTransitioningDelegate(transition);
    }
    void presentAndSettle()
    {
        root->present(panel, true);
        // One second is well past the slide of 0.3 seconds, so the panel is at rest afterwards.
        clock->advance(1);
    }
    // Null when no overlay driver is installed or when the driver has no container for the panel,
    // as after a cancelled presentation.
    kit::View *container() const
    {
        const auto driver = kit::OverlayPresentationDriver::installed();
        return driver ? driver->containerViewFor(panel.get()) : nullptr;
    }
    // Null until a presentation has created the controller, so tests present before they
    // dereference it.
    std::shared_ptr<DimmPresentationController> presentation() const
    {
        return std::dynamic_pointer_cast<DimmPresentationController>(panel->presentationControllerIfLoaded());
    }
    // The recognizer is made when the transition links the panel, so this needs an earlier
    // present. Linking again replaces it, hence the fresh lookup on each call.
    kit::PanGestureRecognizer &pan() const { return *transition->driver->panRecognizer; }
    bool presented() const { return root->presentedViewController() == panel; }

    kit::ScopedIdiom idiom{UserInterfaceIdiom::phone};
    dispatch::ScopedVirtualClock clock;
    std::shared_ptr<kit::ViewController> root = std::make_shared<kit::ViewController>();
    std::shared_ptr<kit::ViewController> panel = std::make_shared<kit::ViewController>();
    std::shared_ptr<PanelTransition> transition = std::make_shared<PanelTransition>(0.5);
    std::shared_ptr<kit::Window> window;
};

// ---------------------------------------------------------------- frames

TEST(PanelFrame, AtLeast380PointsAndKeptInsideTheContainerOutsideTheTabletIdiom)
{
    struct Case {
        double containerHeight, fraction;
        UserInterfaceIdiom idiom;
        QRectF frame;
    };
    // The height is the container's times the fraction, but at least 380, and the panel sits on
    // the bottom edge. 600 × 0.5 is 300, raised to 380, so y is 600 - 380 = 220; 1000 × 0.8 is
    // 800, so y is 200. In a container of 300 the pad keeps 380 and starts at -80, while the phone
    // cuts the height to 300 and starts at 0.
    const Case cases[] = {
        {600, 0.5, UserInterfaceIdiom::pad, QRectF(0, 220, 800, 380)},
        {1000, 0.5, UserInterfaceIdiom::pad, QRectF(0, 500, 800, 500)},
        {1000, 0.8, UserInterfaceIdiom::pad, QRectF(0, 200, 800, 800)},
        {300, 0.5, UserInterfaceIdiom::pad, QRectF(0, -80, 800, 380)},
        {600, 0.5, UserInterfaceIdiom::phone, QRectF(0, 220, 800, 380)},
        {1000, 0.8, UserInterfaceIdiom::phone, QRectF(0, 200, 800, 800)},
        {300, 0.5, UserInterfaceIdiom::phone, QRectF(0, 0, 800, 300)},
        {380, 0.5, UserInterfaceIdiom::phone, QRectF(0, 0, 800, 380)},
    };
    for (const auto &c : cases) {
        kit::ScopedIdiom idiom(c.idiom);
        EXPECT_EQ(PresentationController::panelFrame(QRectF(0, 0, 800, c.containerHeight), c.fraction), c.frame)
            << c.containerHeight << " × " << c.fraction << " idiom " << int(c.idiom);
    }
}

TEST_F(PanelTest, InAShortWindowThePanelFillsItOutsideTheTabletIdiomOnly)
{
    window.reset();
    open(300);
    presentAndSettle();
    EXPECT_EQ(panel->view()->frame(), QRectF(0, 0, 1000, 300));
    panel->dismiss(false);
    clock->advance(1);

    // Changes the idiom between two presentations of the same panel, so the frame must be worked
    // out anew each time and not remembered.
    kit::ScopedIdiom tablet(UserInterfaceIdiom::pad);
    presentAndSettle();
    EXPECT_EQ(panel->view()->frame(), QRectF(0, -80, 1000, 380));
}

TEST_F(PanelTest, TheTransitionLinksItsDriverAndHandsItsFractionOn)
{
    const auto made = std::dynamic_pointer_cast<DimmPresentationController>(transition->presentationController(panel, nullptr, root));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->presentingViewController(), root) << "the source stands in for an absent presenter";
    EXPECT_EQ(made->occupiedScreenHeightFraction, 0.5);
    EXPECT_EQ(made->driver, transition->driver);
    // The driver holds the panel through a weak pointer and so does not keep it alive.
    EXPECT_EQ(transition->driver->presentedController.lock(), panel);
    ASSERT_TRUE(transition->driver->panRecognizer);
    EXPECT_EQ(transition->driver->panRecognizer->view(), panel->view());

    // Linking again leaves one recognizer on the view, the new one.
    transition->presentationController(panel, nullptr, root);
    EXPECT_EQ(kit::GestureRecognizer::recognizers(panel->view()).size(), 1u);
    // One driver serves both ways; its direction field says which rules a pan follows.
    EXPECT_EQ(transition->interactionControllerForPresentation(nullptr), transition->driver);
    EXPECT_EQ(transition->interactionControllerForDismissal(nullptr), transition->driver);
}

// ---------------------------------------------------------------- presentation and dismissal

TEST_F(PanelTest, ThePanelRisesOverAFadingInDimIn300Milliseconds)
{
    root->present(panel, true);
    // A QPointer turns null if the view is deleted, so the checks further down cannot touch a dead
    // dim.
    const auto dimm = QPointer<kit::View>(presentation()->dimmView());
    ASSERT_TRUE(container());
    EXPECT_EQ(container()->subviews().value(0), dimm.data()) << "the dim lies under the panel";
    EXPECT_EQ(dimm->backgroundColor(), kit::Color::white(0, 0.3));
    EXPECT_EQ(dimm->frame(), QRectF(0, 0, 1000, 600));
    EXPECT_EQ(panel->view()->frame(), QRectF(0, 600, 1000, 380)) << "starts just below its place";
    EXPECT_EQ(dimm->alpha(), 0);

    // Half of the 0.3 seconds. The checks ask for values strictly between start and end, which
    // leaves the shape of the animation curve open.
    clock->advance(0.15);
    EXPECT_GT(panel->view()->frame().y(), 220);
    EXPECT_LT(panel->view()->frame().y(), 600);
    EXPECT_GT(dimm->alpha(), 0);
    EXPECT_LT(dimm->alpha(), 1);
    EXPECT_EQ(transition->driver->direction, TransitionDirection::present);

    // 0.15 + 0.16 is 0.31 seconds, just past the end of the slide. On completion the driver turns
    // to dismiss, so that the next pan closes the panel.
    clock->advance(0.16);
    EXPECT_TRUE(presented());
    EXPECT_EQ(panel->view()->frame(), QRectF(0, 220, 1000, 380));
    EXPECT_EQ(dimm->alpha(), 1);
    EXPECT_EQ(transition->driver->direction, TransitionDirection::dismiss);
}

TEST_F(PanelTest, ATapOnTheDimClosesThePanelWithTheSlideAndReleasesItsController)
{
    presentAndSettle();
    const QPointer<kit::View> dimm = presentation()->dimmView();
    const auto taps = kit::GestureRecognizer::recognizers(dimm);
    ASSERT_EQ(taps.size(), 1u);
    // Capturing starts before the tap, so the line printed when the presentation controller is
    // destroyed cannot be lost.
    ConsoleCapture console;
    // The panel's top is at 220, so a point at 50 is on the dim above it.
    taps.front()->touchesBegan(QPointF(500, 50));
    taps.front()->touchesEnded(QPointF(500, 50));

    clock->advance(0.15);
    EXPECT_TRUE(presented()) << "still sliding";
    EXPECT_GT(panel->view()->frame().y(), 220);
    EXPECT_LT(dimm->alpha(), 1);
    clock->advance(0.16);
    EXPECT_FALSE(presented());
    EXPECT_EQ(panel->view()->frame(), QRectF(0, 600, 1000, 380));
    EXPECT_TRUE(!dimm || !dimm->parentWidget()) << "the dim is taken away";
    // Exactly one line: the controller is destroyed once the slide has ended, with no other output
    // on the way.
    EXPECT_EQ(console.lines(), QStringList{"deinit DimmPresentationController"});
}

// Drags the panel from `from` to `to` (panel coordinates), waits, and lets go there: the
// touch has come to rest, so the projected end is the release point itself.
void dragAndRest(kit::PanGestureRecognizer &pan, dispatch::ScopedVirtualClock &clock, double from, double to)
{
    pan.touchesBegan(QPointF(500, from));
    // A first short move lets the recognizer begin before the long one.
    pan.touchesMoved(QPointF(500, from + 10));
    pan.touchesMoved(QPointF(500, to));
    // The finger rests for half a second, which brings its speed to zero. Without the pause the
    // release would carry speed, and the projected end would lie beyond the release point.
    clock->advance(0.5);
    pan.touchesEnded(QPointF(500, to));
}

TEST_F(PanelTest, ADismissalPanStartsUnderTheFingerAndClosesOnlyPastHalf)
{
    struct Case {
        double release;
        bool closes;
    };
    // The panel is 380 high: half is 190, and closing needs strictly more.
    for (const Case c : {Case{190, false}, Case{191, true}, Case{120, false}}) {
        presentAndSettle();
        ASSERT_TRUE(presented());
        pan().touchesBegan(QPointF(500, 100));
        pan().touchesMoved(QPointF(500, 110));
        // A slide running by itself would be over after this second; the panel still at its place
        // proves that the pan holds it.
        clock->advance(1);
        EXPECT_EQ(panel->view()->frame(), QRectF(0, 220, 1000, 380)) << "held by the pan, not running by itself";
        pan().touchesMoved(QPointF(500, 195));
        // The shift is measured from the touch-down at 100, so a finger at 195 moves the panel by
        // 95, from 220 to 315.
        EXPECT_NEAR(panel->view()->frame().y(), 220 + 95, 0.5) << "follows the finger";
        pan().touchesMoved(QPointF(500, c.release));
        clock->advance(0.5);
        pan().touchesEnded(QPointF(500, c.release));
        clock->advance(1);
        ASSERT_EQ(presented(), !c.closes) << "released at " << c.release;
        if (!c.closes) {
            EXPECT_EQ(panel->view()->frame(), QRectF(0, 220, 1000, 380)) << "slid back";
            EXPECT_EQ(presentation()->dimmView()->alpha(), 1);
            EXPECT_EQ(presentation()->dimmView()->parentWidget(), container());
            // The panel is still up in this case and has to go before the loop presents it again.
            panel->dismiss(false);
            clock->advance(1);
        }
    }
}

TEST_F(PanelTest, AFlickClosesThePanelFromNearItsTop)
{
    presentAndSettle();
    pan().touchesBegan(QPointF(500, 50));
    pan().touchesMoved(QPointF(500, 60));
    // The short pause sets the speed: 60 points from the touch-down in 0.05 seconds. The finger
    // itself stops at 110, short of the half at 190, so the speed alone makes the panel close.
    clock->advance(0.05);
    pan().touchesMoved(QPointF(500, 110));
    // 1200 points a second carry the projected end 600 points further: past half.
    pan().touchesEnded(QPointF(500, 110));
    clock->advance(1);
    EXPECT_FALSE(presented());
}

TEST_F(PanelTest, APresentationPanFinishesAtHalfAndCancelsPastIt)
{
    struct Case {
        double release;
        bool stays;
    };
    for (const Case c : {Case{190, true}, Case{191, false}}) {
        root->present(panel, true);
        // A third of the slide has run, so the pan catches the panel while it is still rising.
        clock->advance(0.1);
        dragAndRest(pan(), clock, 10, c.release);
        clock->advance(1);
        ASSERT_EQ(presented(), c.stays) << "released at " << c.release;
        if (c.stays) {
            EXPECT_EQ(panel->view()->frame(), QRectF(0, 220, 1000, 380));
            panel->dismiss(false);
            clock->advance(1);
        } else {
            // A cancelled presentation leaves nothing behind: the container is gone and the
            // panel's view has no parent, so the panel could be presented again.
            EXPECT_EQ(container(), nullptr);
            EXPECT_EQ(panel->view()->parentWidget(), nullptr);
        }
    }
}

TEST_F(PanelTest, ALaterPresentationThroughTheSameTransitionIsSteeredAsAPresentation)
{
    presentAndSettle();
    panel->dismiss(true);
    clock->advance(1);
    ASSERT_FALSE(presented());
    // The direction stays on dismiss after the panel has closed. The next presentation must set it
    // back at once, or a pan during the slide would be judged by the dismissal rules.
    ASSERT_EQ(transition->driver->direction, TransitionDirection::dismiss);

    root->present(panel, true);
    EXPECT_EQ(transition->driver->direction, TransitionDirection::present);
    clock->advance(0.1);
    // At exactly half the presentation rules finish; the dismissal rules would send it back.
    dragAndRest(pan(), clock, 10, 190);
    clock->advance(1);
    EXPECT_TRUE(presented());
    EXPECT_EQ(panel->view()->frame(), QRectF(0, 220, 1000, 380));
    EXPECT_EQ(transition->driver->direction, TransitionDirection::dismiss);
}

TEST_F(PanelTest, APanAfterThePanelIsReleasedDismissesNothing)
{
    auto other = std::make_shared<kit::ViewController>();
    const auto driver = std::make_shared<TransitionDriver>();
    driver->link(other);
    driver->direction = TransitionDirection::dismiss;
    const QPointer<kit::PanGestureRecognizer> recognizer = driver->panRecognizer;
    kit::View *view = other->view();
    // The window becomes the view's parent, so the view and the recognizer on it outlive the
    // controller. That makes it possible to send touches to a driver whose panel has gone.
    view->setParent(window.get());
    other.reset();
    ASSERT_TRUE(recognizer);
    // The direction is dismiss, so the start of this pan would close the panel, but the driver's
    // weak pointer is now empty and the pan must pass without effect.
    recognizer->touchesBegan(QPointF(10, 10));
    recognizer->touchesMoved(QPointF(10, 40));
    recognizer->touchesEnded(QPointF(10, 300));
    EXPECT_FALSE(root->presentedViewController());
}

// ---------------------------------------------------------------- the other pans of the family

TEST(SwipeInteraction, CompletesAtOnceOnlyPastHalfOfTheDrag)
{
    struct Case {
        double drag;
        bool completes;
    };
    // A drag of 200 points counts as full progress: 100 gives 0.5, which is not enough, and 101
    // gives 0.505, which is.
    for (const Case c : {Case{100, false}, Case{101, true}}) {
        QWidget parent;
        auto *view = new kit::View(&parent);
        SwipeInteractionController swipe;
        // The handler refers to the local controller, so no touch may be sent once this round of
        // the loop has ended.
        auto *recognizer = new kit::PanGestureRecognizer([&swipe](kit::GestureRecognizer &r) {
            swipe.handleGesture(static_cast<kit::PanGestureRecognizer &>(r));
        });
        recognizer->addToView(view);
        recognizer->touchesBegan(QPointF(0, 0));
        recognizer->touchesMoved(QPointF(0, 10));
        EXPECT_TRUE(swipe.interactionInProgress);
        recognizer->touchesMoved(QPointF(0, c.drag));
        EXPECT_EQ(swipe.shouldCompleteTransition, c.completes) << c.drag;
        // Passing half ends the interaction during the move, without waiting for the finger to
        // lift; below half it stays in progress.
        EXPECT_EQ(swipe.interactionInProgress, !c.completes) << c.drag;
    }
    EXPECT_EQ(SwipeInteractionController::progress(100), 0.5f);
    // Progress is held between 0 and 1: 400 / 200 would be 2, and a drag upwards would be
    // negative.
    EXPECT_EQ(SwipeInteractionController::progress(400), 1.0f);
    EXPECT_EQ(SwipeInteractionController::progress(-5), 0.0f);
}

TEST(InstantPan, BeginsOnTouchDownOnce)
{
    QWidget view;
    int actions = 0;
    auto *recognizer = new InstantPanGestureRecognizer([&actions](kit::GestureRecognizer &) { ++actions; });
    recognizer->addToView(&view);
    // The pan begins on the touch itself, with no movement needed. A second touch-down while it is
    // under way must not call the action again, so the count stays at 1.
    recognizer->touchesBegan(QPointF(5, 5));
    EXPECT_EQ(recognizer->state(), kit::GestureRecognizer::State::began);
    recognizer->touchesBegan(QPointF(6, 6));
    EXPECT_EQ(actions, 1);
}

}  // namespace
