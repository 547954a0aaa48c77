/*
 * Checks what each kind of transition does to the view hierarchy and which screen it acts on. Most
 * tests drive the real kit through the fixture: they register modules, perform transitions,
 * settle, and compare stacks, presented screens and the styles the assemblies were asked for.
 * Deeplink tests go one step further back, where a module's navigation handler turns the link into
 * a list of transitions that are performed in order. Tab tests put a tab bar at the window's root
 * instead of the split view, and the last test replaces the hierarchy with a probe that notes who
 * is asked to present.
 */
#include "NavigationTestSupport.h"
#include "shell/support/NullViewHierarchy.h"

#include "platform/kit/presentation/TabBarContainer.h"
#include "shell/core/ISelectableViewController.h"
#include "shell/core/ModuleUpdatable.h"
#include "ui/navigation/TabBarSelecting.h"

namespace {

using Styles = std::vector<ModulePresentationStyle>;
using Stack = std::vector<std::shared_ptr<kit::ViewController>>;

// Not animated and without input, so a test that uses it depends on the module name alone.
TransitionType::Push pushOf(const QString &name) { return {Module(name), nullptr, false}; }
TransitionType::Present presentOf(const QString &name, bool animated = false) { return {Module(name), nullptr, animated}; }

// ---------------------------------------------------------------- push, pop

TEST_F(KitHierarchyTest, PushOverTheBareSplitViewIsBuiltAndDropped)
{
    // The handler builds the screen before it looks for a place to put it. The split view is on
    // top and is no navigation controller, so the build is seen in styles while both columns keep
    // their single screen.
    const auto next = add("next");
    perform(pushOf("next"));
    settle();
    EXPECT_EQ(next->styles, (Styles{ModulePresentationStyle::push}));
    EXPECT_EQ(homeNav->viewControllers(), (Stack{home}));
    EXPECT_EQ(todayNav->viewControllers(), (Stack{today}));
    EXPECT_EQ(split->presentedViewController(), nullptr);
}

// With a navigation controller presented over the split view, pushes and pops go to that sheet.
// The stack grows from sheetRoot to four screens, then shrinks by one with Pop, to a with PopTo,
// and to sheetRoot with PopToRoot.
TEST_F(KitHierarchyTest, PushAndThePopsActOnTheNavigationControllerOnTop)
{
    const auto sheetRoot = std::make_shared<NamedScreen>("sheetRoot");
    const auto sheet = std::make_shared<kit::NavigationController>(sheetRoot);
    split->present(sheet, false);
    const auto a = add("a"), b = add("b"), c = add("c");

    perform(pushOf("a"));
    perform(pushOf("b"));
    perform(pushOf("c"));
    settle();
    // An ASSERT, because the steps below start from these four screens and would mean little with
    // another stack.
    ASSERT_EQ(sheet->viewControllers(), (Stack{sheetRoot, a->last, b->last, c->last}));
    EXPECT_EQ(homeNav->viewControllers(), (Stack{home})) << "the columns under the sheet stay as they were";

    perform(TransitionType::Pop{false});
    settle();
    EXPECT_EQ(sheet->viewControllers(), (Stack{sheetRoot, a->last, b->last}));

    perform(TransitionType::PopTo{a->last, false});
    settle();
    EXPECT_EQ(sheet->viewControllers(), (Stack{sheetRoot, a->last}));

    // This builds a second screen for b, and the animated pop follows without settling in between.
    // The stack goes from two screens to three and must still end with the root alone.
    perform(pushOf("b"));
    perform(TransitionType::PopToRoot{true});
    settle();
    EXPECT_EQ(sheet->viewControllers(), (Stack{sheetRoot}));
}

TEST_F(KitHierarchyTest, PopsOverTheBareSplitViewLeaveTheColumnsAlone)
{
    // The home column gets a second screen so that a pop reaching it by mistake would show: any of
    // the three would leave home alone in the stack.
    const auto extra = std::make_shared<NamedScreen>("extra");
    homeNav->pushViewController(extra, false);
    perform(TransitionType::Pop{false});
    perform(TransitionType::PopToRoot{false});
    perform(TransitionType::PopTo{home, false});
    settle();
    EXPECT_EQ(homeNav->viewControllers(), (Stack{home, extra}));
}

// ---------------------------------------------------------------- present, show

TEST_F(KitHierarchyTest, PresentOverTheBareSplitViewIsPresentedByTheSplitView)
{
    const auto panel = add("panel");
    // Animated, unlike the helper's default, so the result is read after settle().
    perform(presentOf("panel", true));
    settle();
    EXPECT_EQ(panel->styles, (Styles{ModulePresentationStyle::present}));
    EXPECT_EQ(split->presentedViewController(), panel->last);
    EXPECT_EQ(kit::Application::topViewController(split), panel->last);
}

// The new panel is chained onto the sheet and not onto the split view beneath it. Both directions
// of the link are checked.
TEST_F(KitHierarchyTest, PresentOverAPresentedNavigationControllerIsPresentedByIt)
{
    const auto sheet = std::make_shared<kit::NavigationController>(std::make_shared<NamedScreen>("sheetRoot"));
    split->present(sheet, false);
    const auto panel = add("panel");
    perform(presentOf("panel"));
    settle();
    EXPECT_EQ(panel->last->presentingViewController(), sheet);
    EXPECT_EQ(sheet->presentedViewController(), panel->last);
}

// Show asks for the custom style and replaces the second column: {homeNav, todayNav} becomes
// {homeNav, detail}, with the new screen placed there directly and not inside todayNav.
TEST_F(KitHierarchyTest, ShowPutsTheScreenInTheDetailColumn)
{
    const auto detail = add("detail");
    perform(TransitionType::Show{Module("detail"), nullptr});
    settle();
    EXPECT_EQ(detail->styles, (Styles{ModulePresentationStyle::custom}));
    ASSERT_EQ(split->viewControllers().size(), 2u);
    EXPECT_EQ(split->viewControllers()[0], homeNav);
    EXPECT_EQ(split->viewControllers()[1], detail->last);
}

TEST_F(KitHierarchyTest, ShowWhileAnythingIsPresentedShowsNothing)
{
    // With a panel presented, the split view is no longer the top screen, so Show finds no detail
    // column to fill. The module is still built once, as with a push that has nowhere to go.
    split->present(std::make_shared<NamedScreen>("panel"), false);
    const auto detail = add("detail");
    perform(TransitionType::Show{Module("detail"), nullptr});
    settle();
    EXPECT_EQ(detail->styles.size(), 1u) << "built, then dropped";
    EXPECT_EQ(split->viewControllers(), (Stack{homeNav, todayNav}));
}

// ---------------------------------------------------------------- dismiss, dismissAll

TEST_F(KitHierarchyTest, DismissTakesAwayTheTopScreenAndThenRunsItsCompletion)
{
    add("panel");
    perform(presentOf("panel"));
    int completions = 0;
    // The completion captures a local by reference, so the slide has to be settled before the test
    // returns.
    perform(TransitionType::Dismiss{true, [&] { ++completions; }});
    EXPECT_EQ(completions, 0) << "the dismissal is still sliding";
    settle();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(split->presentedViewController(), nullptr);
}

// Presents a chain of two, split to first to second, and expects one completion for the whole
// chain and not one for each screen taken away.
TEST_F(KitHierarchyTest, DismissAllTakesAwayEveryPresentationAndHandsTheRootOver)
{
    const auto first = std::make_shared<NamedScreen>("first");
    const auto second = std::make_shared<NamedScreen>("second");
    split->present(first, false);
    first->present(second, false);
    ASSERT_EQ(kit::Application::topViewController(split), second);

    std::vector<std::shared_ptr<kit::ViewController>> received;
    // The completion is given the root that remains, here the split view, once the animation is
    // over.
    perform(TransitionType::DismissAll{true, [&](std::shared_ptr<kit::ViewController> root) { received.push_back(root); }});
    EXPECT_TRUE(received.empty());
    settle();
    EXPECT_EQ(received, (Stack{split}));
    EXPECT_EQ(split->presentedViewController(), nullptr);
    EXPECT_EQ(first->presentedViewController(), nullptr);
}

// There is no settle() before the check: with nothing to dismiss, the completion must have run by
// the time perform() returns.
TEST_F(KitHierarchyTest, DismissAllWithNothingPresentedCompletesAtOnceWithTheRoot)
{
    std::vector<std::shared_ptr<kit::ViewController>> received;
    perform(TransitionType::DismissAll{true, [&](std::shared_ptr<kit::ViewController> root) { received.push_back(root); }});
    EXPECT_EQ(received, (Stack{split}));
    // An absent completion is fine too.
    perform(TransitionType::DismissAll{true, nullptr});
}

// The two dismissals differ when there is no root to start from. Dismiss drops its completion,
// while DismissAll still calls its own with null, so a caller of DismissAll must be ready for a
// null root.
TEST_F(KitHierarchyTest, WithoutAWindowDismissNeverCompletesAndDismissAllGetsNoRoot)
{
    split->present(std::make_shared<NamedScreen>("panel"), false);
    // The window, the scene and the application's own record of them all have to go; the handler
    // looks up the root anew for each transition and must find none.
    window.reset();
    scene.reset();
    kit::Application::shared().reset();

    int dismissed = 0;
    perform(TransitionType::Dismiss{false, [&] { ++dismissed; }});
    settle();
    EXPECT_EQ(dismissed, 0);

    std::vector<std::shared_ptr<kit::ViewController>> received;
    perform(TransitionType::DismissAll{false, [&](std::shared_ptr<kit::ViewController> root) { received.push_back(root); }});
    // One null entry means the completion ran once without a root; an empty list would mean it
    // never ran.
    EXPECT_EQ(received, (Stack{nullptr}));
}

TEST_F(KitHierarchyTest, WithoutAHierarchyPortEveryStepIsANoOp)
{
    const auto next = add("next");
    // Made without a hierarchy. Screens are still built through the registry, but there is nothing
    // to place them in.
    TransitionHandler bare(registry);
    int dismissed = 0;
    std::vector<std::shared_ptr<kit::ViewController>> received;
    bare.perform(Transition(pushOf("next")));
    bare.perform(Transition(presentOf("next")));
    bare.perform(Transition(TransitionType::Show{Module("next"), nullptr}));
    bare.perform(Transition(TransitionType::Pop{false}));
    bare.perform(Transition(TransitionType::Dismiss{false, [&] { ++dismissed; }}));
    bare.perform(Transition(TransitionType::DismissAll{false, [&](std::shared_ptr<kit::ViewController> r) { received.push_back(r); }}));
    settle();
    // Push, present and show build one screen each, which makes three; the pop and the dismissals
    // build none.
    EXPECT_EQ(next->styles.size(), 3u);
    EXPECT_EQ(split->presentedViewController(), nullptr);
    EXPECT_EQ(split->viewControllers(), (Stack{homeNav, todayNav}));
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(received, (Stack{nullptr}));
}

// ---------------------------------------------------------------- failures, deeplinks

TEST_F(KitHierarchyTest, ARegistryItsAssembliesAndTheHandlerTheyHoldGoWhenItsOwnerLetsGo)
{
    // An assembly holds the handler it routes through, as every screen's assembly does.
    struct RoutingAssembly final : IAssembly {
        // Takes a share of the handler, which closes the loop the test is about: the registry
        // holds this assembly and the assembly holds the handler.
        explicit RoutingAssembly(std::shared_ptr<ITransitionHandler> handler) : handler(std::move(handler)) {}
        Module module() const override { return Module::registered(QStringLiteral("routing")); }
        std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &, ModulePresentationStyle) override
        {
            return std::make_shared<NamedScreen>("routing");
        }
        std::shared_ptr<INavigationHandler> navigationHandler() override { return nullptr; }
        std::shared_ptr<ITransitionHandler> handler;
    };
    // Ownership runs one way, from registry to assembly to handler. If the handler held the
    // registry in turn, the three would keep each other alive and neither weak pointer below would
    // expire.
    auto owned = std::make_shared<AssemblyContainer>();
    auto routing = std::make_shared<TransitionHandler>(owned, std::make_shared<KitViewHierarchy>());
    owned->registerAssembly(std::make_shared<RoutingAssembly>(routing));
    const std::weak_ptr<AssemblyContainer> weakRegistry = owned;
    const std::weak_ptr<TransitionHandler> weakHandler = routing;

    routing.reset();
    ASSERT_FALSE(weakHandler.expired()) << "its assembly keeps the handler";
    // The lock gives a temporary share for this one call, so the test does not prolong the
    // handler's life.
    weakHandler.lock()->perform(Transition(presentOf("routing")));
    settle();
    ASSERT_TRUE(split->presentedViewController());
    split->dismiss(false);

    // The last outside share of the registry. Dropping it frees the assembly, and with that the
    // handler.
    owned.reset();
    EXPECT_TRUE(weakRegistry.expired());
    EXPECT_TRUE(weakHandler.expired());
}

TEST_F(KitHierarchyTest, OnceTheRegistryIsGoneNothingIsBuiltAndNoDeeplinkResolves)
{
    auto gone = std::make_shared<AssemblyContainer>();
    gone->registerAssembly(std::make_shared<ScreenAssembly>("panel"));
    TransitionHandler orphan(gone, std::make_shared<KitViewHierarchy>());
    // The test held the only lasting share, so the registry and its panel assembly go here while
    // the handler lives on.
    gone.reset();
    orphan.perform(Transition(presentOf("panel")));
    settle();
    EXPECT_EQ(split->presentedViewController(), nullptr);
    ConsoleCapture console;
    // A present without a registry passes quietly, but a deeplink throws, so the caller learns
    // that the link was not followed.
    EXPECT_THROW(orphan.openDeeplink(Deeplink{QStringLiteral("quillory://panel"), {}}), ErrorBuilder);
}


// The list holds four steps, of which three fail: ghost has no assembly, and broken throws for
// both the push and the show. Each failure prints one line and stops only its own step, so the
// panel at the end is still presented.
TEST_F(KitHierarchyTest, BuildFailuresArePrintedAndTheRestOfTheListStillRuns)
{
    const auto broken = add("broken");
    broken->failure = QStringLiteral("boom");
    const auto panel = add("panel");
    const auto navigation = std::make_shared<StubNavigationHandler>([](const Deeplink &) {
        return std::vector<Transition>{Transition(presentOf("ghost")), Transition(pushOf("broken")),
                                       Transition(TransitionType::Show{Module("broken"), nullptr}), Transition(presentOf("panel"))};
    });
    // This assembly only supplies the list of transitions for the link; its own screen is not
    // asked for.
    add("todayList", navigation);

    ConsoleCapture console;
    handler->openDeeplink(Deeplink{QStringLiteral("quillory://todayList"), {}});
    settle();
    EXPECT_EQ(console.lines(), (QStringList{"Assembly for module ghost not found", "Can not build view controller for module broken: boom",
                                          "Can not build view controller for module broken: boom"}));
    EXPECT_EQ(split->presentedViewController(), panel->last);
}

// Two ways to fail. No module answers to nothingHere, which is printed and thrown; newTask is
// registered but has no navigation handler, which is thrown with the module's name and not
// printed. Hence two errors but a single console line.
TEST_F(KitHierarchyTest, ADeeplinkThatDoesNotResolveThrowsBeforeAnythingIsPerformed)
{
    const auto panel = add("panel");
    add("newTask");
    ConsoleCapture console;
    try {
        handler->openDeeplink(Deeplink{QStringLiteral("quillory://nothingHere"), {}});
        // Reached only if nothing was thrown; without it a link that resolved would pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const ErrorBuilder &error) {
        EXPECT_EQ(error.errorDescription, "Can't resolve deeplink: quillory://nothingHere");
    }
    try {
        handler->openDeeplink(Deeplink{QStringLiteral("quillory://newTask"), {}});
        ADD_FAILURE() << "no error";
    } catch (const ErrorBuilder &error) {
        EXPECT_EQ(error.errorDescription, "Can not build NavigationHandler for module newTask: NavigationHandler not implemented");
    }
    EXPECT_EQ(console.lines(), (QStringList{"⛔ can't resolve deeplink quillory://nothingHere"}));
    EXPECT_EQ(split->presentedViewController(), nullptr);
    EXPECT_TRUE(panel->styles.empty());
}

// The order matters: Show does nothing while a screen is presented, so leftOver has to be
// dismissed first. The editor is then presented by the split view, over the new detail column.
TEST_F(KitHierarchyTest, ADeeplinkDismissesShowsAndPresentsInOrder)
{
    split->present(std::make_shared<NamedScreen>("leftOver"), false);
    const auto list = add("todayList", std::make_shared<StubNavigationHandler>([](const Deeplink &) {
        return std::vector<Transition>{Transition(TransitionType::DismissAll{false, nullptr}),
                                       Transition(TransitionType::Show{Module("todayList"), nullptr}),
                                       Transition(presentOf("newTask"))};
    }));
    const auto editor = add("newTask");
    handler->openDeeplink(Deeplink{QStringLiteral("quillory://todayList?newTask"), {}});
    settle();
    EXPECT_EQ(split->viewControllers()[1], list->last);
    EXPECT_EQ(split->presentedViewController(), editor->last);
}

// ---------------------------------------------------------------- select, selectNested

class TabBar : public kit::ViewController, public kit::TabBarContainer, public TabBarSelecting {
public:
    std::shared_ptr<kit::ViewController> selectedViewController() const override
    {
        // Null when the index lies past the children: before any tab is added, 0 < 0 is false.
        return selected < long(children().size()) ? children()[std::size_t(selected)] : nullptr;
    }
    void setSelectedIndex(long index) override
    {
        selected = index;
        // Kept as a list, so a test can tell a repeated selection from a single one, and no
        // selection from selecting tab 0.
        selections.push_back(index);
    }
    long selected = 0;
    std::vector<long> selections;
};

// Keeps each update it receives, null ones included, so an empty list proves that update() was not
// called.
class UpdatableScreen : public NamedScreen, public ModuleUpdatable {
public:
    using NamedScreen::NamedScreen;
    void update(const std::shared_ptr<ModuleUpdateInput> &input) override { inputs.push_back(input); }
    std::vector<std::shared_ptr<ModuleUpdateInput>> inputs;
};

// Stands for a top screen that has sections of its own, the target of SelectNested.
class SelectableScreen : public NamedScreen, public ISelectableViewController {
public:
    using NamedScreen::NamedScreen;
    void select(long index) override { selections.push_back(index); }
    std::vector<long> selections;
};

// An empty index stands for a selection that has no tab at all, which is distinct from the
// notFound value.
struct Tab final : TabSelectable {
    explicit Tab(std::optional<long> index) : index(index) {}
    std::optional<long> tabIndex() const override { return index; }
    std::optional<long> index;
};

// Swaps the split view for a tab bar with three tabs, each a navigation controller around an
// UpdatableScreen, so the valid indexes are 0 to 2.
class TabHierarchyTest : public KitHierarchyTest {
protected:
    void SetUp() override
    {
        KitHierarchyTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            screens.push_back(std::make_shared<UpdatableScreen>(QStringLiteral("tab%1").arg(i)));
            auto navigation = std::make_shared<kit::NavigationController>(screens.back());
            // The kit adopts a navigation controller's root when its view loads.
            navigation->loadViewIfNeeded();
            tabs->addChild(navigation);
        }
        // Set once the tabs are complete. From here on the handler starts from the tab bar; the
        // inherited split view is no longer the window's root.
        window->setRootViewController(tabs);
    }
    std::shared_ptr<TabBar> tabs = std::make_shared<TabBar>();
    std::vector<std::shared_ptr<UpdatableScreen>> screens;
};

// The update goes to the root screen inside the tab's navigation controller, while the selection
// goes to the tab bar. A null input means select only: after tabs 2 and 1, screen 2 has one update
// and screen 1 has none.
TEST_F(TabHierarchyTest, SelectUpdatesTheTabsFirstScreenThenSelectsIt)
{
    struct Update final : ModuleUpdateInput {};
    const auto input = std::make_shared<Update>();
    perform(TransitionType::Select{std::make_shared<Tab>(2), input});
    EXPECT_EQ(tabs->selections, (std::vector<long>{2}));
    EXPECT_EQ(screens[2]->inputs, (std::vector<std::shared_ptr<ModuleUpdateInput>>{input}));
    EXPECT_TRUE(screens[0]->inputs.empty());

    perform(TransitionType::Select{std::make_shared<Tab>(1), nullptr});
    EXPECT_EQ(tabs->selections, (std::vector<long>{2, 1}));
    EXPECT_TRUE(screens[1]->inputs.empty());
}

TEST_F(TabHierarchyTest, SelectWithoutAUsableIndexDoesNothingAtAll)
{
    struct Update final : ModuleUpdateInput {};
    const auto input = std::make_shared<Update>();
    // No index, the notFound value, one past the last of three tabs, and a negative one. The input
    // must not be delivered either, so the index has to be checked before the update.
    for (const std::optional<long> index : {std::optional<long>(), std::optional<long>(TabSelectable::notFound), std::optional<long>(3),
                                            std::optional<long>(-1)}) {
        perform(TransitionType::Select{std::make_shared<Tab>(index), input});
        perform(TransitionType::SelectNested{std::make_shared<Tab>(index)});
    }
    EXPECT_TRUE(tabs->selections.empty());
    for (const auto &screen : screens)
        EXPECT_TRUE(screen->inputs.empty());
}

// The index is handed to the top screen as it is: 4 arrives although the screen has no tabs to
// count. An empty index and notFound are stopped by the handler, so one selection is recorded.
TEST_F(KitHierarchyTest, SelectNestedSelectsInsideTheTopScreen)
{
    const auto inner = std::make_shared<SelectableScreen>("inner");
    split->present(inner, false);
    perform(TransitionType::SelectNested{std::make_shared<Tab>(4)});
    perform(TransitionType::SelectNested{std::make_shared<Tab>(std::nullopt)});
    perform(TransitionType::SelectNested{std::make_shared<Tab>(TabSelectable::notFound)});
    EXPECT_EQ(inner->selections, (std::vector<long>{4}));
    // A tab selection with no tab bar above the top screen does nothing.
    perform(TransitionType::Select{std::make_shared<Tab>(0), nullptr});
}

// ---------------------------------------------------------------- the presenter order

// Handles with no window: only who is asked to present matters here.
class PresenterProbe final : public NullViewHierarchy {
public:
    Controller top, navigation, navigationPresents, presenter;
    Controller rootViewController() const override { return top; }
    Controller topViewController(const Controller &base) const override { return base; }
    Controller navigationController(const Controller &) const override { return navigation; }
    // Answers for the navigation controller alone; for another screen it reports nothing
    // presented.
    Controller presentedViewController(const Controller &c) const override { return c == navigation ? navigationPresents : nullptr; }
    // Keeps the presenter and ignores the screen being presented.
    void present(const Controller &p, const Controller &, bool) override { presenter = p; }
};

// Removes the candidates from the most to the least preferred, and expects the next one to present
// each time: first what the navigation controller presents, then the navigation controller, then
// the top screen.
TEST(TransitionPresenter, ThePresentedOfTheNavigationControllerThenItThenTheTop)
{
    auto registry = std::make_shared<AssemblyContainer>();
    registry->registerAssembly(std::make_shared<ScreenAssembly>("panel"));
    auto probe = std::make_shared<PresenterProbe>();
    TransitionHandler handler(registry, probe);
    probe->top = std::make_shared<NamedScreen>("top");
    probe->navigation = std::make_shared<NamedScreen>("navigation");
    probe->navigationPresents = std::make_shared<NamedScreen>("presented");

    handler.present(Module("panel"), nullptr, false);
    EXPECT_EQ(probe->presenter, probe->navigationPresents);
    probe->navigationPresents = nullptr;
    handler.present(Module("panel"), nullptr, false);
    EXPECT_EQ(probe->presenter, probe->navigation);
    probe->navigation = nullptr;
    handler.present(Module("panel"), nullptr, false);
    EXPECT_EQ(probe->presenter, probe->top);
}

}  // namespace
