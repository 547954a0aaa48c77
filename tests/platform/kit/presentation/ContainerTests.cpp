/*
 * Drives a navigation controller and a split controller and compares the callbacks of their child
 * screens, the stack or columns, and the views left in the hierarchy. The child screens record
 * their callbacks, and take() hands over what has gathered since the previous call, so a bare
 * take() discards the set-up steps. An animated push or pop is seen in two halves, the will
 * callbacks at the call and the did callbacks once the clock passes the slide;
 * ScopedInstantAnimations brings both halves together.
 */
#include "KitNavSupport.h"

#include "platform/kit/presentation/NavigationBar.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/kit/presentation/SplitViewControllerDelegate.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/controls/Button.h"

#include <QSplitter>
#include <QTest>

using kit::NavigationController;
using kit::SplitViewController;

namespace {

class Navigation : public kitnav::KitNavTest {};

TEST_F(Navigation, PushAndPopFireTheCallbacksOfBothScreensAroundTheSlide)
{
    auto first = make("first");
    auto nav = std::make_shared<NavigationController>(first);
    show(nav);
    EXPECT_TRUE(first->isAppeared());
    EXPECT_EQ(first->navigationController(), nav);

    auto second = make("second");
    nav->pushViewController(second, true);
    // The will callbacks come within the push itself. viewDidLoad sits among them because the
    // second screen's view is not loaded until the push needs it.
    EXPECT_EQ(take(), (QStringList{"second:willMove", "first:willDisappear", "second:viewDidLoad", "second:willAppear"}));
    EXPECT_EQ(nav->topViewController(), second);
    clock->advance(NavigationController::transitionDuration);
    EXPECT_EQ(take(), (QStringList{"first:didDisappear", "second:didAppear", "second:didMove"}));
    EXPECT_EQ(first->view()->parentWidget(), nullptr) << "only the top screen stays in the view";
    // The window is 1000 by 700, and the bar's height is taken off the top of the content area.
    EXPECT_EQ(second->view()->frame(), QRectF(0, kit::NavigationBar::height, 1000, 700 - kit::NavigationBar::height));

    // The popped screen is handed back before its slide is over; its didMove(nil) follows after
    // the clock has moved.
    EXPECT_EQ(nav->popViewController(true), second);
    EXPECT_EQ(take(), (QStringList{"second:willMove(nil)", "second:willDisappear", "first:willAppear"}));
    clock->advance(NavigationController::transitionDuration);
    EXPECT_EQ(take(), (QStringList{"second:didDisappear", "first:didAppear", "second:didMove(nil)"}));
    EXPECT_EQ(nav->viewControllers(), std::vector<kit::ViewControllerPtr>{first});
    EXPECT_EQ(second->parent(), nullptr);
}

TEST_F(Navigation, PopToRootAndPopToTakeEverythingAboveAndOnlyTheTopDisappears)
{
    kit::ScopedInstantAnimations instant;
    auto a = make("a");
    auto b = make("b");
    auto c = make("c");
    auto d = make("d");
    auto nav = std::make_shared<NavigationController>(a);
    show(nav);
    nav->pushViewController(b, false);
    nav->pushViewController(c, true);
    nav->pushViewController(d, true);
    take();

    // Returns the removed screens in stack order, c before d. Both get the parent callbacks, but c
    // was already covered by d, so it gets no disappearance callbacks.
    const auto popped = nav->popToViewController(b, true);
    EXPECT_EQ(popped, (std::vector<kit::ViewControllerPtr>{c, d}));
    EXPECT_EQ(take(), (QStringList{"c:willMove(nil)", "d:willMove(nil)", "d:willDisappear", "b:willAppear",
                                   "d:didDisappear", "b:didAppear", "c:didMove(nil)", "d:didMove(nil)"}));
    EXPECT_EQ(nav->popToRootViewController(false), std::vector<kit::ViewControllerPtr>{b});
    EXPECT_EQ(nav->viewControllers(), std::vector<kit::ViewControllerPtr>{a});
    EXPECT_EQ(nav->popViewController(true), nullptr) << "the root stays";
    EXPECT_TRUE(nav->popToRootViewController(true).empty());
}

TEST_F(Navigation, APushDuringASlideFinishesTheSlideFirst)
{
    auto a = make("a");
    auto b = make("b");
    auto c = make("c");
    auto nav = std::make_shared<NavigationController>(a);
    show(nav);
    nav->pushViewController(b, true);
    // This push arrives with the slide to b unfinished. That slide is brought to its end first, so
    // b then counts as disappearing and not as still appearing, and a single clock step completes
    // the rest.
    nav->pushViewController(c, true);
    EXPECT_TRUE(b->isAppeared() == false);
    EXPECT_EQ(b->appearanceState(), kit::ViewController::AppearanceState::disappearing);
    clock->advance(1);
    EXPECT_TRUE(c->isAppeared());
    EXPECT_EQ(b->appearanceState(), kit::ViewController::AppearanceState::disappeared);
    EXPECT_EQ(nav->viewControllers(), (std::vector<kit::ViewControllerPtr>{a, b, c}));
}

TEST_F(Navigation, VisibleControllerIsWhatThePresentationShowsAndTheBarCanHide)
{
    kit::ScopedInstantAnimations instant;
    auto a = make("a");
    a->setTitle("Lists");
    auto nav = std::make_shared<NavigationController>(a);
    show(nav);
    auto b = make("b");
    nav->pushViewController(b, false);
    EXPECT_FALSE(nav->navigationBar()->backButton()->isHidden());
    EXPECT_EQ(nav->navigationBar()->backButton()->titleLabel()->text(), QStringLiteral("‹ Lists"));

    nav->setNavigationBarHidden(true);
    EXPECT_TRUE(nav->navigationBar()->isHidden());
    EXPECT_EQ(b->view()->frame(), QRectF(0, 0, 1000, 700));

    // The sheet is presented, not pushed: the visible controller follows the presentation from b
    // to the sheet and falls back to b after the dismissal.
    auto sheet = make("sheet");
    b->present(sheet, false);
    EXPECT_EQ(nav->visibleViewController(), sheet);
    EXPECT_EQ(kit::Application::topViewController(nav), sheet);
    sheet->dismiss(false);
    EXPECT_EQ(nav->visibleViewController(), b);

    // The back button pops.
    nav->setNavigationBarHidden(false);
    QTest::mouseClick(nav->navigationBar()->backButton(), Qt::LeftButton);
    EXPECT_EQ(nav->topViewController(), a);
}

TEST_F(Navigation, APushedScreenAppearsOnlyWhenTheControllerIsOnScreen)
{
    auto a = make("a");
    auto nav = std::make_shared<NavigationController>(a);
    auto b = make("b");
    // The controller is not in a window yet, so the push changes the stack without making b
    // appear, even though it asks for an animation.
    nav->pushViewController(b, true);
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_FALSE(b->isAppeared());
    show(nav);
    // Hiding and showing the window brings the container on screen again; the appearance must go
    // to the top screen b and not to the covered a.
    window->setVisible(false);
    window->makeKeyAndVisible();
    EXPECT_TRUE(b->isAppeared());
    EXPECT_FALSE(a->isAppeared());
}

class RecordingSplitDelegate : public kit::SplitViewControllerDelegate {
public:
    // True tells the split controller that the delegate has dealt with the request itself.
    bool answer = false;
    std::vector<kit::ViewControllerPtr> asked;
    bool splitViewControllerShow(SplitViewController &, const kit::ViewControllerPtr &vc, const std::any &) override
    {
        asked.push_back(vc);
        return answer;
    }
};

class Split : public kitnav::KitNavTest {};

TEST_F(Split, ShowAsksTheDelegateFirstAndOtherwiseReplacesTheSecondary)
{
    auto primary = make("primary");
    auto secondary = make("secondary");
    auto split = std::make_shared<SplitViewController>();
    split->setViewControllers({primary, secondary});
    auto delegate = std::make_shared<RecordingSplitDelegate>();
    split->setDelegate(delegate);
    show(split);
    EXPECT_TRUE(primary->isAppeared());
    EXPECT_TRUE(secondary->isAppeared());
    EXPECT_EQ(primary->splitViewController(), split);

    auto detail = make("detail");
    // The delegate claims the request but shows nothing, so unchanged columns and an empty
    // callback list prove that the split controller kept out of it.
    delegate->answer = true;
    split->show(detail);
    EXPECT_EQ(delegate->asked, std::vector<kit::ViewControllerPtr>{detail});
    EXPECT_EQ(split->viewControllers(), (std::vector<kit::ViewControllerPtr>{primary, secondary}))
        << "the delegate showed it itself";
    EXPECT_TRUE(take().isEmpty());

    delegate->answer = false;
    split->show(detail);
    EXPECT_EQ(delegate->asked.size(), 2u);
    EXPECT_EQ(split->viewControllers(), (std::vector<kit::ViewControllerPtr>{primary, detail}));
    // The old secondary is told to leave before the new one is loaded. For both screens the parent
    // callbacks enclose the appearance callbacks, and the whole exchange is done without a clock
    // step.
    EXPECT_EQ(take(), (QStringList{"secondary:willMove(nil)", "secondary:willDisappear", "detail:willMove",
                                   "detail:viewDidLoad", "detail:willAppear", "secondary:didDisappear",
                                   "secondary:didMove(nil)", "detail:didAppear", "detail:didMove"}));
    EXPECT_EQ(split->splitter()->indexOf(detail->view()), 1);
    EXPECT_EQ(secondary->view()->parentWidget(), nullptr);
    EXPECT_EQ(secondary->parent(), nullptr);
}

TEST_F(Split, ShowDetailReplacesTheSecondaryAndASingleColumnPresents)
{
    kit::ScopedInstantAnimations instant;
    auto primary = make("primary");
    auto split = std::make_shared<SplitViewController>();
    split->setViewControllers({primary});
    show(split);
    auto detail = make("detail");
    // With one column there is no secondary to replace, so show falls back to presenting the
    // controller.
    split->show(detail);
    EXPECT_EQ(split->viewControllers(), std::vector<kit::ViewControllerPtr>{primary});
    EXPECT_EQ(split->presentedViewController(), detail);
    detail->dismiss(false);

    auto secondary = make("secondary");
    split->setViewControllers({primary, secondary});
    auto search = make("search");
    split->showDetailViewController(search);
    EXPECT_EQ(split->viewControllers(), (std::vector<kit::ViewControllerPtr>{primary, search}));
}

TEST_F(Split, ThePrimaryColumnKeepsItsWidthLimits)
{
    auto primary = make("primary");
    auto secondary = make("secondary");
    auto split = std::make_shared<SplitViewController>();
    split->setViewControllers({primary, secondary});
    split->setPreferredDisplayMode(SplitViewController::DisplayMode::oneBesideSecondary);
    // Equal limits pin the column to one width, so the result can be compared exactly and not as a
    // range.
    split->setMinimumPrimaryColumnWidth(375);
    split->setMaximumPrimaryColumnWidth(375);
    show(split);
    // Forces the layout through now, first for the window and then for the split view inside it,
    // because the column width is a result of layout.
    window->layoutIfNeeded();
    split->view()->layoutIfNeeded();
    EXPECT_EQ(split->primaryColumnWidth(), 375);
    EXPECT_EQ(split->displayMode(), SplitViewController::DisplayMode::oneBesideSecondary);

    split->setPreferredDisplayMode(SplitViewController::DisplayMode::secondaryOnly);
    EXPECT_TRUE(primary->view()->isHidden());
    EXPECT_FALSE(secondary->view()->isHidden());
}

TEST_F(Split, TheTopControllerOfABareSplitIsTheSplitAndAPresentationLeadsOn)
{
    kit::ScopedInstantAnimations instant;
    auto primary = make("primary");
    auto split = std::make_shared<SplitViewController>();
    split->setViewControllers({primary, make("secondary")});
    show(split);
    EXPECT_EQ(kit::Application::topViewController(split), split);
    auto sheet = make("sheet");
    // The primary asks for the presentation, but the split controller reports the sheet as its own
    // presented controller, so a search that starts at the split can reach it.
    primary->present(sheet, true);
    EXPECT_EQ(kit::Application::topViewController(split), sheet);
    EXPECT_EQ(split->presentedViewController(), sheet);
}

}  // namespace
