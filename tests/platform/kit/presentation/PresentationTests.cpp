/*
 * Exercises modal presentation in a real window: who ends up presenting, where the overlay and the
 * sheet lie, which lifecycle calls are heard and in what order, and how Escape, clicks and
 * keyboard focus behave. Tests about timing advance the virtual clock and look at the state
 * between steps; tests about outcomes make animations instant and look straight after the call.
 * Lifecycle order is read from the log shared by the recording controllers, and overlays are
 * reached through the driver's container view. Further tests cover calls made during a transition,
 * a window that goes away and controllers that have no window.
 */
#include "KitNavSupport.h"

#include "platform/kit/presentation/AdaptivePresentationControllerDelegate.h"
#include "platform/kit/presentation/PresentationController.h"
#include "platform/kit/presentation/TransitionCoordinator.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using kit::ModalPresentationStyle;
using kit::ViewController;

namespace {

// Counts finished dismissals and refused attempts apart, so a test can tell which of the two the
// delegate heard.
class DismissRecorder : public kit::AdaptivePresentationControllerDelegate {
public:
    void presentationControllerDidDismiss(kit::PresentationController &) override { ++count; }
    void presentationControllerDidAttemptToDismiss(kit::PresentationController &) override { ++attempts; }
    int count = 0;
    int attempts = 0;
};

class Presentation : public kitnav::KitNavTest {};

// Stacks c on b on a on root and dismisses from the bottom. The whole chain leaves in one
// transition with one completion, and the controllers hear each phase from the top down.
TEST_F(Presentation, RootDismissOverThreePresentationsRunsOneCompletionAfterAllAreGone)
{
    auto root = make("root");
    show(root);
    auto a = make("a");
    auto b = make("b");
    auto c = make("c");
    a->setModalPresentationStyle(ModalPresentationStyle::fullScreen);
    b->setModalPresentationStyle(ModalPresentationStyle::formSheet);
    c->setModalPresentationStyle(ModalPresentationStyle::pageSheet);
    root->present(a, true);
    // Long enough for the slide to come to rest. Without the step the next present would arrive
    // during a transition.
    clock->advance(1);
    a->present(b, true);
    clock->advance(1);
    b->present(c, true);
    clock->advance(1);
    ASSERT_EQ(root->presentedViewController(), a);
    ASSERT_EQ(a->presentedViewController(), b);
    ASSERT_EQ(b->presentedViewController(), c);
    // Drops the calls made by the three presentations, so the comparison below sees the dismissal
    // alone.
    take();

    int completions = 0;
    bool chainGoneAtCompletion = false;
    root->dismiss(true, [&] {
        ++completions;
        // Recorded inside the completion, because a check after the clock step could not tell
        // whether the chain was gone before the completion ran or only afterwards.
        chainGoneAtCompletion = !root->presentedViewController() && !a->presentingViewController() &&
                                !b->presentingViewController() && !c->presentingViewController() && !containerOf(a) &&
                                !containerOf(b) && !containerOf(c);
    });
    EXPECT_EQ(completions, 0) << "the completion waits for the animation";
    EXPECT_EQ(root->presentedViewController(), a) << "still presented while it animates away";
    clock->advance(0.1);
    EXPECT_EQ(completions, 0);
    clock->advance(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(chainGoneAtCompletion);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(root->isAppeared());
    // a was covered by nothing full-screen, so it disappears; root comes back.
    EXPECT_EQ(take(), (QStringList{"c:willDisappear", "b:willDisappear", "a:willDisappear", "root:willAppear",
                                   "c:didDisappear", "b:didDisappear", "a:didDisappear", "root:didAppear"}));
    // Time runs on well past the end to catch a late second completion, such as one for each
    // dismissed controller.
    clock->advance(5);
    EXPECT_EQ(completions, 1);
}

// While a presents b, a dismiss sent to a removes b alone: the link from root to a lies below the
// receiver and stays.
TEST_F(Presentation, DismissingFromTheMiddleTakesOnlyWhatIsAbove)
{
    kit::ScopedInstantAnimations instant;
    auto root = make("root");
    show(root);
    auto a = make("a");
    auto b = make("b");
    root->present(a, true);
    a->present(b, true);
    a->dismiss(true);
    EXPECT_EQ(root->presentedViewController(), a);
    EXPECT_EQ(a->presentedViewController(), nullptr);
    // Called on a controller that presents nothing, dismiss asks its presenter.
    a->dismiss(true);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

struct StyleCase {
    // Becomes the suffix of the test's name in GoogleTest, so it must be unique among the cases
    // and hold only letters, digits and underscores.
    const char *name;
    ModalPresentationStyle style;
    bool presenterHearsAppearance;
};

class PresenterAppearance : public kitnav::KitNavTest, public ::testing::WithParamInterface<StyleCase> {};

// Takes a controller through a whole presentation and dismissal and compares one log for both, so
// a call that is missing, doubled or out of order fails the case.
TEST_P(PresenterAppearance, OnlyAFullScreenPresentationMakesThePresenterDisappear)
{
    const StyleCase &param = GetParam();
    auto root = make("root");
    show(root);
    auto sheet = make("sheet");
    sheet->setModalPresentationStyle(param.style);
    root->present(sheet, true);
    clock->advance(1);
    sheet->dismiss(true);
    clock->advance(1);
    // Under full screen, root's two calls enclose the sheet's on the way in, and the two
    // controllers alternate on the way out. In the other cases root hears nothing at all, so a
    // presenter cannot count on willAppear to refresh itself after a sheet closes.
    const QStringList expected = param.presenterHearsAppearance
                                     ? QStringList{"sheet:viewDidLoad", "root:willDisappear", "sheet:willAppear",
                                                   "sheet:didAppear", "root:didDisappear", "sheet:willDisappear",
                                                   "root:willAppear", "sheet:didDisappear", "root:didAppear"}
                                     : QStringList{"sheet:viewDidLoad", "sheet:willAppear", "sheet:didAppear",
                                                   "sheet:willDisappear", "sheet:didDisappear"};
    EXPECT_EQ(take(), expected);
}

// Two styles do not name their outcome: automatic acts as a sheet, and custom, with no delegate
// set, acts as full screen.
INSTANTIATE_TEST_SUITE_P(Styles, PresenterAppearance,
                         ::testing::Values(StyleCase{"formSheet", ModalPresentationStyle::formSheet, false},
                                           StyleCase{"pageSheet", ModalPresentationStyle::pageSheet, false},
                                           StyleCase{"automatic", ModalPresentationStyle::automatic, false},
                                           StyleCase{"fullScreen", ModalPresentationStyle::fullScreen, true},
                                           StyleCase{"customWithoutDelegate", ModalPresentationStyle::custom, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Presentation, PresentedViewSitsInAnOverlayOverTheWindowUntilDismissed)
{
    auto root = make("root");
    show(root);
    auto sheet = make("sheet");
    sheet->setModalPresentationStyle(ModalPresentationStyle::formSheet);
    root->present(sheet, true);
    // The container is there as soon as present returns, before the clock moves, so it can be
    // checked while the slide has yet to run.
    kit::View *container = containerOf(sheet);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->parentWidget(), window.get());
    EXPECT_EQ(container->frame(), window->bounds());
    clock->advance(1);
    EXPECT_EQ(sheet->view()->parentWidget(), container);
    const QSizeF want = kit::PresentationController::formSheetSize();
    // Centred in the 1000 by 700 window opened by SetUp. A sheet 540 wide, for example, starts at
    // (1000 - 540) / 2 = 230.
    EXPECT_EQ(sheet->view()->frame(), QRectF((1000 - want.width()) / 2, (700 - want.height()) / 2, want.width(), want.height()));

    // No events are processed between the resize and the checks, so the container and the sheet
    // must follow within the call.
    window->resize(800, 500);
    EXPECT_EQ(container->frame(), QRectF(0, 0, 800, 500));
    // The width of 540 still fits and is centred, (800 - 540) / 2 = 130. The height is cut to
    // leave 20 above and below, 500 - 40 = 460.
    EXPECT_EQ(sheet->view()->frame(), QRectF(130, 20, 540, 460)) << "a sheet keeps a margin in a small window";

    // Without animation the overlay is gone when the call returns, so no clock step is needed
    // before the checks. The view also leaves the container and ends with no parent.
    sheet->dismiss(false);
    EXPECT_EQ(containerOf(sheet), nullptr);
    EXPECT_EQ(sheet->view()->parentWidget(), nullptr);
}

TEST_F(Presentation, AnimatedPresentationSlidesOnTheClock)
{
    auto root = make("root");
    show(root);
    auto sheet = make("sheet");
    sheet->setModalPresentationStyle(ModalPresentationStyle::formSheet);
    bool done = false;
    root->present(sheet, true, [&] { done = true; });
    // Asks the presentation controller where the sheet will rest, because the view's own frame is
    // still at the start of its slide.
    const QRectF final = sheet->presentationController()->frameOfPresentedViewInContainerView();
    EXPECT_GT(sheet->view()->frame().y(), final.y());
    clock->advance(0.15);
    EXPECT_FALSE(done);
    EXPECT_GT(sheet->view()->frame().y(), final.y());
    // 700 is the window's height, so halfway through the sheet's top edge has already come into
    // view.
    EXPECT_LT(sheet->view()->frame().y(), 700);
    // The two steps add up to 0.3, by which time the slide must be over. A longer slide would fail
    // here.
    clock->advance(0.15);
    EXPECT_TRUE(done);
    EXPECT_EQ(sheet->view()->frame(), final);
}

// Modal in its presentation, the sheet stays and its owner hears of the attempt (it may close the
// sheet itself or ask first).
TEST_F(Presentation, EscapeIsTheUsersDismissalUnlessModalInPresentation)
{
    kit::ScopedInstantAnimations instant;
    auto root = make("root");
    show(root);
    auto recorder = std::make_shared<DismissRecorder>();
    auto sheet = make("sheet");
    sheet->setModalPresentationStyle(ModalPresentationStyle::formSheet);
    // The delegate can be set before the presentation, as the assemblies do.
    sheet->presentationController()->setDelegate(recorder);

    // With the flag up, Escape is counted as an attempt and the presentation stays as it was.
    sheet->setModalInPresentation(true);
    root->present(sheet, true);
    QTest::keyClick(sheet->view(), Qt::Key_Escape);
    EXPECT_EQ(root->presentedViewController(), sheet);
    EXPECT_EQ(recorder->count, 0);
    EXPECT_EQ(recorder->attempts, 1);

    // The flag is read when the key arrives, so lowering it while the sheet is up is enough.
    sheet->setModalInPresentation(false);
    QTest::keyClick(sheet->view(), Qt::Key_Escape);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(recorder->count, 1);
    // Still 1 from the first key press: a dismissal that succeeds is not counted as an attempt
    // too.
    EXPECT_EQ(recorder->attempts, 1);
}

// The delegate hears of dismissals by the user, not of those made by code. Both routes are tried,
// the sheet dismissing itself with animation and the presenter dismissing it without.
TEST_F(Presentation, AProgrammaticDismissIsNeverReported)
{
    kit::ScopedInstantAnimations instant;
    auto root = make("root");
    show(root);
    auto recorder = std::make_shared<DismissRecorder>();
    auto sheet = make("sheet");
    sheet->setModalPresentationStyle(ModalPresentationStyle::pageSheet);
    sheet->presentationController()->setDelegate(recorder);
    root->present(sheet, true);
    sheet->dismiss(true);
    // The same controller goes up a second time, so the first dismissal must leave it fit to be
    // presented again.
    root->present(sheet, false);
    root->dismiss(false);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(recorder->count, 0);
}

TEST_F(Presentation, AClickOutsideASheetDismissesItAndAClickInsideDoesNot)
{
    kit::ScopedInstantAnimations instant;
    auto root = make("root");
    show(root);
    auto recorder = std::make_shared<DismissRecorder>();
    auto sheet = make("sheet");
    sheet->setModalPresentationStyle(ModalPresentationStyle::formSheet);
    sheet->presentationController()->setDelegate(recorder);
    root->present(sheet, true);
    // Found by its object name, here and in the test of alongside animations, so renaming the view
    // breaks both.
    auto *dimming = containerOf(sheet)->findChild<kit::View *>(QStringLiteral("presentationDimmingView"));
    ASSERT_NE(dimming, nullptr);

    // Points are relative to the widget given: this one is inside the sheet, while (5, 5) below is
    // in the corner of the dimming view, away from the centred sheet.
    QTest::mouseClick(sheet->view(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(root->presentedViewController(), sheet);

    sheet->setModalInPresentation(true);
    QTest::mouseClick(dimming, Qt::LeftButton, {}, QPoint(5, 5));
    // A modal sheet withstands the outside click just as it withstands Escape.
    EXPECT_EQ(root->presentedViewController(), sheet);

    sheet->setModalInPresentation(false);
    QTest::mouseClick(dimming, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(recorder->count, 1);
}

TEST_F(Presentation, TheKeyboardGoesToTheSheetAndBackToWhereItWas)
{
    kit::ScopedInstantAnimations instant;
    auto root = make("root");
    auto *field = new QLineEdit;
    root->view()->addSubview(field);
    show(root);
    // Qt gives keyboard focus only within the active window. Without this the focus assert below
    // could find no widget.
    QApplication::setActiveWindow(window.get());
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    auto sheet = make("sheet");
    sheet->setModalPresentationStyle(ModalPresentationStyle::formSheet);
    root->present(sheet, true);
    // Either a widget inside the container or the container itself will do, as the test puts no
    // field in the sheet that could take the focus.
    EXPECT_TRUE(containerOf(sheet)->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == containerOf(sheet));
    // Escape reaches the window from the focused overlay.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // Nothing in the test restores the focus, so the presentation must remember which widget had
    // it and hand it back.
    EXPECT_EQ(QApplication::focusWidget(), field);
}

// A screen reader speaks a sheet when the keyboard enters it: that is as it starts to slide in,
// not once it has come to rest.
TEST_F(Presentation, TheKeyboardEntersTheSheetAsItStartsToSlideIn)
{
    // Animations run on the clock here, because the moment under test lies between the start of
    // the slide and its end.
    auto root = make("root");
    auto *field = new QLineEdit;
    root->view()->addSubview(field);
    show(root);
    QApplication::setActiveWindow(window.get());
    field->setFocus();
    auto sheet = make("sheet");
    // Gives the keyboard a definite place to land, so the test can name the exact widget in both
    // checks.
    auto *inside = new QLineEdit;
    sheet->view()->addSubview(inside);
    sheet->setModalPresentationStyle(ModalPresentationStyle::formSheet);
    root->present(sheet, true);
    // No reader listens here: the sheet slides in from below (with one, it is in place at once).
    const QRectF rest = sheet->presentationController()->frameOfPresentedViewInContainerView();
    EXPECT_FALSE(sheet->isAppeared()) << "the slide has only begun";
    EXPECT_GT(sheet->view()->frame().top(), rest.top());
    EXPECT_EQ(QApplication::focusWidget(), inside);
    clock->advance(1);
    EXPECT_TRUE(sheet->isAppeared());
    EXPECT_EQ(sheet->view()->frame(), rest);
    // Coming to rest must not move the focus a second time.
    EXPECT_EQ(QApplication::focusWidget(), inside);
}

// Neither a delegate nor the modal flag is set, so the style alone is what makes Escape do
// nothing.
TEST_F(Presentation, EscapeLeavesAFullScreenPresentationAlone)
{
    kit::ScopedInstantAnimations instant;
    auto root = make("root");
    show(root);
    auto full = make("full");
    full->setModalPresentationStyle(ModalPresentationStyle::fullScreen);
    root->present(full, true);
    QTest::keyClick(full->view(), Qt::Key_Escape);
    EXPECT_EQ(root->presentedViewController(), full);
}

TEST_F(Presentation, AChildPresentsFromTheOutermostControllerAndItsChildrenAnswerForIt)
{
    kit::ScopedInstantAnimations instant;
    auto root = make("root");
    auto child = make("child");
    root->addChild(child);
    root->view()->addSubview(child->view());
    child->didMove(root.get());
    show(root);
    auto sheet = make("sheet");
    auto inner = make("inner");
    // The view of inner is not added to the sheet's view, so its answers below must come through
    // the parent link and not through the view tree.
    sheet->addChild(inner);
    child->present(sheet, true);
    // The request climbs from child to root, and root holds the link. Child and inner have no link
    // of their own and answer with that of their ancestor.
    EXPECT_EQ(root->presentedViewController(), sheet);
    EXPECT_EQ(child->presentedViewController(), sheet);
    EXPECT_EQ(sheet->presentingViewController(), root);
    EXPECT_EQ(inner->presentingViewController(), root);
    // A screen inside the presented one closes it by dismissing itself.
    inner->dismiss(true);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// The first presentation is already at rest, so the second is not held back as a call during a
// transition would be: it is turned down for good.
TEST_F(Presentation, PresentingFromAControllerThatAlreadyPresentsIsRefused)
{
    kit::ScopedInstantAnimations instant;
    auto root = make("root");
    show(root);
    auto first = make("first");
    auto second = make("second");
    root->present(first, true);
    bool called = false;
    root->present(second, true, [&] { called = true; });
    // A refusal drops the completion as well, so a caller that waits for it would wait forever.
    EXPECT_FALSE(called);
    EXPECT_EQ(root->presentedViewController(), first);
    EXPECT_EQ(second->presentingViewController(), nullptr);
}

TEST_F(Presentation, CallsDuringATransitionWaitForItsEnd)
{
    auto root = make("root");
    show(root);
    auto sheet = make("sheet");
    QStringList order;
    root->present(sheet, true, [&] { order << "presented"; });
    // The clock has not moved since present, so this call arrives during the slide in and is held
    // until that ends, not lost or refused.
    root->dismiss(true, [&] { order << "dismissed"; });
    EXPECT_EQ(root->presentedViewController(), sheet);
    // One step has to cover both slides, since the dismissal starts only when the presentation has
    // finished.
    clock->advance(2);
    EXPECT_EQ(order, (QStringList{"presented", "dismissed"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// The completion must run inside the call even though animation is asked for and the clock stands
// still. A caller can therefore dismiss without first checking whether something is presented.
TEST_F(Presentation, DismissWithNothingPresentedCompletesAtOnce)
{
    auto root = make("root");
    show(root);
    bool done = false;
    root->dismiss(true, [&] { done = true; });
    EXPECT_TRUE(done);
}

TEST_F(Presentation, AlongsideAnimationsFollowTheTransitionAndTheCoordinatorGoesAfterIt)
{
    auto root = make("root");
    show(root);
    auto sheet = make("sheet");
    sheet->setModalPresentationStyle(ModalPresentationStyle::formSheet);
    auto *dimming = static_cast<kit::View *>(nullptr);
    root->present(sheet, true);
    // Can be looked up only after present, which is what creates the container.
    dimming = containerOf(sheet)->findChild<kit::View *>(QStringLiteral("presentationDimmingView"));
    ASSERT_NE(dimming, nullptr);
    ASSERT_NE(sheet->transitionCoordinator(), nullptr);
    bool ended = false;
    // The coordinator must be fetched while the transition runs, since it is null afterwards. The
    // null first argument means that nothing is animated alongside and only the end is of
    // interest.
    sheet->transitionCoordinator()->animateAlongsideTransition(nullptr, [&](const kit::TransitionCoordinator &c) {
        ended = !c.isCancelled();
    });
    // Part of the way through the fade, so alpha lies strictly between 0 and 1. The next step
    // brings the total to 0.35, past the end of the transition.
    clock->advance(0.15);
    EXPECT_GT(dimming->alpha(), 0.0);
    EXPECT_LT(dimming->alpha(), 1.0);
    clock->advance(0.2);
    EXPECT_DOUBLE_EQ(dimming->alpha(), 1.0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(sheet->transitionCoordinator(), nullptr);
}

// Losing the window must clear the link at both ends, or root would still count as presenting and
// refuse the next sheet.
TEST_F(Presentation, PresentationsEndWithTheirWindow)
{
    kit::ScopedInstantAnimations instant;
    auto root = make("root");
    show(root);
    auto sheet = make("sheet");
    root->present(sheet, true);
    window.reset();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(sheet->presentingViewController(), nullptr);
    // The test holds root and sheet itself, so both outlive the first window and can be used in a
    // second.
    window.open(QSize(1000, 700));
    show(root);
    root->present(sheet, true);
    EXPECT_EQ(root->presentedViewController(), sheet) << "and it can be presented again";
}

TEST_F(Presentation, AWindowThatGoesMidSlideTakesTheTransitionAndThePresentedScreenWithIt)
{
    auto root = make("root");
    show(root);
    auto sliding = make("sliding");
    root->present(sliding, true);
    clock->advance(0.1);
    // Weak pointers watch the coordinator and the screen without keeping them alive. A shared
    // pointer held here would make the expiry checks fail.
    const std::weak_ptr<kit::TransitionCoordinator> coordinator = sliding->transitionCoordinator();
    ASSERT_FALSE(coordinator.expired()) << "still sliding";
    const std::weak_ptr<kit::ViewController> screen = sliding;
    // Gives up the test's own reference, so the screen's life now depends on the presentation
    // letting go of it.
    sliding.reset();

    window.reset();
    EXPECT_TRUE(coordinator.expired());
    EXPECT_TRUE(screen.expired());
    EXPECT_EQ(root->presentedViewController(), nullptr);

    // The next presentation does not wait for the slide that went.
    window.open(QSize(1000, 700));
    show(root);
    auto sheet = make("sheet");
    bool presented = false;
    root->present(sheet, true, [&] { presented = true; });
    clock->advance(2);
    EXPECT_TRUE(presented);
    EXPECT_EQ(root->presentedViewController(), sheet);
}

// Neither controller is in a window, so there is nothing to animate: the completion runs at once,
// both ends of the link are set and no container is made. Dismissing works on the link in the same
// way.
TEST_F(Presentation, WithoutAWindowOnlyTheLinkIsRecorded)
{
    auto a = make("a");
    auto b = make("b");
    bool done = false;
    a->present(b, true, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(b->presentingViewController(), a);
    EXPECT_EQ(containerOf(b), nullptr);
    a->dismiss(true);
    EXPECT_EQ(a->presentedViewController(), nullptr);
}

}  // namespace
