/*
 * Checks reading colours from hex text, pinning a subview to its superview's sides, finding the
 * top controller, application-wide calls and building views from registered nibs. The colour and
 * walk parts are driven by tables: one test body runs once per row, and a row carries its input
 * with the expected answer. The other parts use fixtures built on KitTest and work on shared
 * objects such as the application and the nib registry. What they register there by name, and the
 * review handler, are taken out again, since these would otherwise outlive the test.
 */
#include "tests/platform/kit/KitTestSupport.h"

#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/views/Color.h"
#include "platform/kit/presentation/NavigationContainer.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/presentation/StoreReviewController.h"
#include "platform/kit/presentation/TabBarContainer.h"
#include "platform/kit/views/View.h"
#include "platform/kit/presentation/Window.h"
#include "platform/kit/application/WindowScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace kit;

namespace {

// ---------------------------------------------------------------- hexadecimal colours

struct HexCase {
    // UTF-8 bytes, turned into a QString by the test. Only the pointer is kept, so a row has to
    // use a literal or other text that lives as long as the table.
    const char *text;
    std::optional<unsigned> rgba;  // nothing: no colour
};

// GoogleTest finds this by argument lookup and prints a failing row by its text; without it the
// row would be shown as raw bytes.
void PrintTo(const HexCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class HexColour : public ::testing::TestWithParam<HexCase> {};

// The eight digits are red, green, blue and alpha from the highest byte down. 0x12345678 gives red
// 0x12 = 18, green 0x34 = 52, blue 0x56 = 86 and alpha 0x78 = 120. Alpha comes last here, unlike
// in QRgb, where it is the highest byte.
TEST_P(HexColour, ReadsHashAndEightCharactersAsAHexNumber)
{
    const HexCase &c = GetParam();
    const auto colour = Color::fromHex(QString::fromUtf8(c.text));
    // Rows without a number end here, because the channel checks below read the optional's value.
    if (!c.rgba) {
        EXPECT_FALSE(colour.has_value()) << c.text;
        return;
    }
    ASSERT_TRUE(colour.has_value()) << c.text;
    const QColor q = colour->resolved(UserInterfaceStyle::light);
    EXPECT_EQ(q.red(), int((*c.rgba >> 24) & 0xff));
    EXPECT_EQ(q.green(), int((*c.rgba >> 16) & 0xff));
    EXPECT_EQ(q.blue(), int((*c.rgba >> 8) & 0xff));
    EXPECT_EQ(q.alpha(), int(*c.rgba & 0xff));
    // A colour read from hex is fixed: it resolves to the same value in the dark style as in the
    // light one.
    EXPECT_EQ(colour->resolved(UserInterfaceStyle::dark).rgba(), q.rgba());
}

// The length is counted in characters, not bytes: the "é" row takes two bytes but makes up exactly
// eight characters after the "#". Reading stops at the "é", so the value is 0x0FF00008, that is
// red 15, green 240, blue 0 and alpha 8. In the same way "#12zzzzzz" is 0x00000012, which is black
// with alpha 18. At least one digit has to be read: "0xzzzzzz" still has its leading 0, while two
// spaces before "zzzzzz" leave nothing. A sign is refused.
INSTANTIATE_TEST_SUITE_P(Table, HexColour,
                         ::testing::Values(HexCase{"#FF000080", 0xFF000080u},  // red, alpha 128/255
                                           HexCase{"#ff000080", 0xFF000080u},  // either case
                                           HexCase{"#00000000", 0x00000000u}, HexCase{"#12345678", 0x12345678u},
                                           HexCase{"FF000080", std::nullopt},     // no leading "#"
                                           HexCase{"#FF0000", std::nullopt},      // 6 characters
                                           HexCase{"#FF00008000", std::nullopt},  // 10 characters
                                           HexCase{"#zzzzzzzz", std::nullopt},
                                           // Read up to the first character that is no hex digit.
                                           HexCase{"#12zzzzzz", 0x12u}, HexCase{"#FF00008\xc3\xa9", 0xFF00008u},
                                           // White space skipped, then an optional "0x".
                                           HexCase{"#0x123456", 0x123456u}, HexCase{"# 1234567", 0x1234567u},
                                           HexCase{"#0xzzzzzz", 0x0u},
                                           HexCase{"#+1234567", std::nullopt}, HexCase{"#  zzzzzz", std::nullopt},
                                           HexCase{"", std::nullopt}, HexCase{"#", std::nullopt}));

// ---------------------------------------------------------------- pinning

class Pinning : public kittest::KitTest {};

// Without a superview there is nothing to pin to, so the answer is an empty list, and the view
// gains no constraints of its own either.
TEST_F(Pinning, NoSuperviewGivesNoConstraints)
{
    View lone;
    EXPECT_TRUE(lone.constrainSideAnchorsToSuperviewAnchors({1, 2, 3, 4}).empty());
    EXPECT_TRUE(lone.constraints().empty());
}

// Both the insets and the returned list run top, left, bottom, right, and callers may rely on that
// order to pick one side. Each pin reads "subview side = container side + constant". An inset of 3
// at the bottom therefore becomes -3, as coordinates grow downwards and the subview's edge has to
// lie above the container's.
TEST_F(Pinning, FourInactiveConstraintsInOrderWithInsetsCountingInwards)
{
    View container;
    auto *sub = new View;
    container.addSubview(sub);
    const auto constraints = sub->constrainSideAnchorsToSuperviewAnchors({1, 2, 3, 4});
    ASSERT_EQ(constraints.size(), 4u);
    const LayoutAttribute order[] = {LayoutAttribute::top, LayoutAttribute::left, LayoutAttribute::bottom, LayoutAttribute::right};
    const double constants[] = {1, 2, -3, -4};  // bottom and right negated
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(constraints[i]->firstItem(), sub);
        EXPECT_EQ(constraints[i]->secondItem(), &container);
        EXPECT_EQ(constraints[i]->firstAttribute(), order[i]);
        EXPECT_EQ(constraints[i]->secondAttribute(), order[i]);
        EXPECT_DOUBLE_EQ(constraints[i]->constant(), constants[i]);
        EXPECT_FALSE(constraints[i]->isActive());
    }
    // Making the constraints does not install them: the container holds none until they are
    // activated.
    EXPECT_TRUE(container.constraints().empty());
}

TEST_F(Pinning, PinnedSubviewStaysInsideByItsInsets)
{
    View container;
    container.setFrame(QRectF(0, 0, 100, 80));
    auto *sub = new View;
    // Adds, pins and activates in one call. It also turns off the translation of the autoresizing
    // mask, so that the view's old frame does not compete with the four pins.
    container.addSubviewBindedToAnchors(sub, {1, 2, 3, 4});
    EXPECT_FALSE(sub->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(container.constraints().size(), 4u);
    container.layoutIfNeeded();
    // Left 2 and top 1 are the insets themselves; the size is 100 - 2 - 4 = 94 by 80 - 1 - 3 = 76.
    EXPECT_EQ(sub->frame(), QRectF(2, 1, 94, 76));

    // The pins hold after a resize as well: 200 - 6 = 194 wide and 50 - 4 = 46 high.
    container.setFrame(QRectF(0, 0, 200, 50));
    container.layoutIfNeeded();
    EXPECT_EQ(sub->frame(), QRectF(2, 1, 194, 46));

    // A changed constant moves the view on the next layout.
    container.constraints()[0]->setConstant(10);
    // Constraint 0 is the top pin, since the container keeps the order in which the pins were
    // made. The bottom pin still holds, so the height shrinks to 50 - 10 - 3 = 37 and the view
    // does not slide down whole.
    container.layoutIfNeeded();
    EXPECT_EQ(sub->frame(), QRectF(2, 10, 194, 37));
}

TEST_F(Pinning, InsertFormsPlaceTheSubviewBeforeActivating)
{
    View container;
    container.setFrame(QRectF(0, 0, 50, 50));
    auto *a = new View;
    auto *b = new View;
    container.addSubview(a);
    container.addSubview(b);

    auto *atIndex = new View;
    // This form takes a position in the back-to-front list: index 1 lands between a and b.
    container.insertSubviewBindedToAnchors(atIndex, 1);
    EXPECT_EQ(container.subviews(), (QList<QWidget *>{a, atIndex, b}));

    auto *below = new View;
    // This form takes a sibling and puts the new view directly beneath it, which here makes it the
    // rearmost.
    container.insertSubviewBindedToAnchors(below, a);
    EXPECT_EQ(container.subviews(), (QList<QWidget *>{below, a, atIndex, b}));

    container.layoutIfNeeded();
    EXPECT_EQ(atIndex->frame(), QRectF(0, 0, 50, 50));
    EXPECT_EQ(below->frame(), QRectF(0, 0, 50, 50));
    // Four pins for each of the two pinned views; a and b were added plainly and bring none.
    EXPECT_EQ(container.constraints().size(), 8u);
}

TEST_F(Pinning, RemovingTheSubviewDropsItsPins)
{
    View container;
    auto *sub = new View;
    container.addSubviewBindedToAnchors(sub);
    // A copy of the list taken before the removal, as the container's own list is empty afterwards
    // and the pins could no longer be asked whether they are active.
    const auto held = container.constraints();
    sub->removeFromSuperview();
    EXPECT_TRUE(container.constraints().empty());
    for (const auto &c : held)
        EXPECT_FALSE(c->isActive());
    // The removed view has no parent left that would delete it.
    delete sub;
}

// The shake is a horizontal translation laid over the view's place. Frame and constraints must
// stay untouched during it, or a layout pass in the middle of the shake would fight the animation.
TEST_F(Pinning, ShakeSpringsOutAndBackMovingOnlyTheDrawnPosition)
{
    // Set up before the shake begins, so that the animation runs on time the test advances by
    // hand.
    dispatch::ScopedVirtualClock clock;
    View container;
    container.setFrame(QRectF(0, 0, 100, 40));
    auto *field = new View;
    container.addSubviewBindedToAnchors(field, {5, 5, 5, 5});
    container.layoutIfNeeded();
    const QRectF frame = field->frame();
    const auto constraints = container.constraints();

    // Half a second long, with an offset of 10 for the way out. At 60 samples a second that makes
    // the 30 steps of the loop below.
    field->shake(0.5, 10);
    EXPECT_TRUE(field->isIdentityTransform()) << "starts from rest, no jump";

    // One sample a frame over the whole duration.
    std::vector<double> xs;
    for (int i = 1; i <= 30; ++i) {
        clock->advance(1.0 / 60);
        xs.push_back(field->translation().x());
        ASSERT_EQ(field->translation().y(), 0) << "frame " << i;
        ASSERT_EQ(field->frame(), frame) << "frame " << i;
    }
    // Out along the spring for the first fifth, when the way back begins: the light spring has
    // carried it past the offset by then.
    for (int i = 1; i < 6; ++i)
        EXPECT_GT(xs[size_t(i)], xs[size_t(i - 1)]) << "frame " << i + 1;
    // Index 5 is the sixth sample, taken at 6/60 = 0.1 s, which is a fifth of the 0.5 s.
    const auto peak = std::max_element(xs.begin(), xs.end());
    EXPECT_EQ(peak - xs.begin(), 5) << "the peak is at a fifth of the duration";
    EXPECT_GT(*peak, 10);
    EXPECT_LT(*peak, 20);
    EXPECT_LT(xs[6], *peak) << "on its way back after the fifth";
    // The way back swings past the resting place before settling there.
    EXPECT_LT(*std::min_element(xs.begin(), xs.end()), -1);
    EXPECT_TRUE(field->isIdentityTransform()) << "at rest when the duration is over";
    // A further second must bring no late movement: the animation has ended and not merely passed
    // through zero.
    clock->advance(1);
    EXPECT_TRUE(field->isIdentityTransform());
    EXPECT_EQ(field->frame(), frame);
    EXPECT_EQ(container.constraints(), constraints);
    for (const auto &c : constraints)
        EXPECT_TRUE(c->isActive());
}

// ---------------------------------------------------------------- view controller walks

class TestNavigation : public ViewController, public NavigationContainer {
public:
    std::shared_ptr<ViewController> visible;
    // Whatever the test put in the field, null included; a null stands for a container that shows
    // nothing.
    std::shared_ptr<ViewController> visibleViewController() const override { return visible; }
};

// Both a controller and a tab container, so the walks can recognise it by its second base while it
// is still passed as a plain controller.
class TestTabs : public ViewController, public TabBarContainer {
public:
    std::shared_ptr<ViewController> selected;
    std::shared_ptr<ViewController> selectedViewController() const override { return selected; }
};

// One tree with the answers of both walks. The tree is built inside the running test and not while
// the table is set up, so a run gets fresh controllers.
struct WalkCase {
    const char *name;
    // Builds the tree; returns the base, the expected top and the expected first-level top.
    std::function<std::tuple<ViewControllerPtr, ViewControllerPtr, ViewControllerPtr>()> build;
};

void PrintTo(const WalkCase &c, std::ostream *os)
{
    *os << c.name;
}

class TopViewControllerWalk : public ::testing::TestWithParam<WalkCase> {};

// Both walks start from the same base, and the answers are compared by identity. Null is a proper
// answer, not a failure. The full walk goes into navigation containers, while the first-level walk
// stops at them; both follow tab selections and presentations.
TEST_P(TopViewControllerWalk, AnswersTheTopMostController)
{
    auto [base, top, firstLevel] = GetParam().build();
    EXPECT_EQ(Application::topViewController(base), top);
    EXPECT_EQ(Application::topFirstLevelViewController(base), firstLevel);
}

// Gives each row a readable test name. GoogleTest accepts only letters, digits and underscores
// here and needs the names to be unique within the table, so a new row's name must keep to that.
std::string walkName(const ::testing::TestParamInfo<WalkCase> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TopViewControllerWalk,
    ::testing::Values(
        WalkCase{"NoBase", [] { return std::make_tuple(ViewControllerPtr(), ViewControllerPtr(), ViewControllerPtr()); }},
        WalkCase{"PlainController",
                 [] {
                     auto vc = std::make_shared<ViewController>();
                     return std::make_tuple(ViewControllerPtr(vc), ViewControllerPtr(vc), ViewControllerPtr(vc));
                 }},
        WalkCase{"SheetOverNavigationsVisibleController",
                 [] {
                     // The full walk enters the container, reaches its visible controller and goes
                     // on to the sheet that one presents. The first-level walk stays at the
                     // container, which presents nothing itself.
                     auto nav = std::make_shared<TestNavigation>();
                     auto visible = std::make_shared<ViewController>();
                     auto sheet = std::make_shared<ViewController>();
                     nav->visible = visible;
                     ViewController::linkPresentation(visible, sheet);
                     return std::make_tuple(ViewControllerPtr(nav), ViewControllerPtr(sheet), ViewControllerPtr(nav));
                 }},
        WalkCase{"NavigationWithNothingVisible",
                 [] {
                     // The full walk does not fall back to the container when nothing is visible:
                     // it answers null.
                     auto nav = std::make_shared<TestNavigation>();
                     return std::make_tuple(ViewControllerPtr(nav), ViewControllerPtr(), ViewControllerPtr(nav));
                 }},
        WalkCase{"TabsWithoutSelectionPresentingNothing",
                 [] {
                     // Tabs differ from navigation here: without a selection the tabs controller
                     // itself is the answer.
                     auto tabs = std::make_shared<TestTabs>();
                     return std::make_tuple(ViewControllerPtr(tabs), ViewControllerPtr(tabs), ViewControllerPtr(tabs));
                 }},
        WalkCase{"TabsWithoutSelectionPresentingASheet",
                 [] {
                     auto tabs = std::make_shared<TestTabs>();
                     auto sheet = std::make_shared<ViewController>();
                     ViewController::linkPresentation(tabs, sheet);
                     return std::make_tuple(ViewControllerPtr(tabs), ViewControllerPtr(sheet), ViewControllerPtr(sheet));
                 }},
        WalkCase{"TabsSelectionWinsOverTheirPresentation",
                 [] {
                     auto tabs = std::make_shared<TestTabs>();
                     auto selected = std::make_shared<ViewController>();
                     auto sheet = std::make_shared<ViewController>();
                     // With both a selection and a sheet in place, the selection is followed and
                     // the sheet is never reached, by either walk.
                     tabs->selected = selected;
                     ViewController::linkPresentation(tabs, sheet);
                     return std::make_tuple(ViewControllerPtr(tabs), ViewControllerPtr(selected), ViewControllerPtr(selected));
                 }},
        WalkCase{"PresentedNavigationIsEnteredOnlyByTheFullWalk",
                 [] {
                     auto root = std::make_shared<ViewController>();
                     auto nav = std::make_shared<TestNavigation>();
                     auto inner = std::make_shared<ViewController>();
                     nav->visible = inner;
                     // The presentation leads both walks from root to nav. Only the full walk then
                     // goes on to inner.
                     ViewController::linkPresentation(root, nav);
                     return std::make_tuple(ViewControllerPtr(root), ViewControllerPtr(inner), ViewControllerPtr(nav));
                 }},
        WalkCase{"ChainOfPresentations",
                 [] {
                     auto a = std::make_shared<ViewController>();
                     auto b = std::make_shared<ViewController>();
                     auto c = std::make_shared<ViewController>();
                     ViewController::linkPresentation(a, b);
                     // Once the lambda returns, b is held by the link from a alone, so a link has
                     // to keep the presented controller alive for the walk to get to c.
                     ViewController::linkPresentation(b, c);
                     return std::make_tuple(ViewControllerPtr(a), ViewControllerPtr(c), ViewControllerPtr(c));
                 }}),
    walkName);

// ---------------------------------------------------------------- application: root, theme, review

class ApplicationExtensions : public kittest::KitTest {};

TEST_F(ApplicationExtensions, RootViewControllerOfTheFirstScenesFirstWindow)
{
    Application &app = Application::shared();
    EXPECT_EQ(app.rootVC(), nullptr);

    auto scene = std::make_shared<WindowScene>(SceneSession{});
    app.addConnectedScene(scene);
    EXPECT_EQ(app.rootVC(), nullptr);  // a scene without windows

    // A window joins the scene by being constructed with it; there is no separate call to add it.
    // The order of construction decides which window counts as the first.
    auto first = std::make_shared<Window>(scene);
    auto second = std::make_shared<Window>(scene);
    auto root = std::make_shared<ViewController>();
    first->setRootViewController(root);
    second->setRootViewController(std::make_shared<ViewController>());
    EXPECT_EQ(app.rootVC(), root);

    // Clears the connected scenes so that the plain scene can come first. The window scene behind
    // it still has a root controller, but the lookup does not go past the first scene.
    app.reset();
    app.addConnectedScene(std::make_shared<Scene>(SceneSession{}));  // not a window scene
    app.addConnectedScene(scene);
    EXPECT_EQ(app.rootVC(), nullptr);
}

TEST_F(ApplicationExtensions, OverrideThemeReachesEveryWindow)
{
    Application &app = Application::shared();
    auto scene = std::make_shared<WindowScene>(SceneSession{});
    app.addConnectedScene(scene);
    auto a = std::make_shared<Window>(scene);
    auto b = std::make_shared<Window>();  // in no scene
    // With a single scene supported, the theme goes to windows outside scenes too, so b changes as
    // well.
    app.overrideTheme(UserInterfaceStyle::dark);
    EXPECT_EQ(a->overrideUserInterfaceStyle(), UserInterfaceStyle::dark);
    EXPECT_EQ(b->overrideUserInterfaceStyle(), UserInterfaceStyle::dark);
    EXPECT_EQ(a->traitCollection().userInterfaceStyle, UserInterfaceStyle::dark);

    // With several scenes: the windows of window scenes only.
    app.setSupportsMultipleScenes(true);
    // b keeps the dark style of the first call, which shows that this call passed it by.
    app.overrideTheme(UserInterfaceStyle::light);
    EXPECT_EQ(a->overrideUserInterfaceStyle(), UserInterfaceStyle::light);
    EXPECT_EQ(b->overrideUserInterfaceStyle(), UserInterfaceStyle::dark);

    app.overrideTheme(UserInterfaceStyle::unspecified);
    EXPECT_EQ(a->traitCollection().userInterfaceStyle, UserInterfaceStyle::light);  // follows the desktop
}

TEST_F(ApplicationExtensions, ReviewGoesToTheFirstActiveSceneOnTheNextMainTurn)
{
    // Work put off to the next main turn waits until the test runs it, so the moment before it can
    // be checked as well.
    dispatch::ScopedVirtualClock clock;
    std::vector<std::shared_ptr<WindowScene>> asked;
    // The handler refers to a local list, so it must be removed before this test returns.
    StoreReviewController::setHandler([&](const std::shared_ptr<WindowScene> &s) { asked.push_back(s); });

    Application &app = Application::shared();
    auto inactive = std::make_shared<WindowScene>(SceneSession{});
    inactive->setActivationState(SceneActivationState::foregroundInactive);
    auto active = std::make_shared<WindowScene>(SceneSession{});
    active->setActivationState(SceneActivationState::foregroundActive);
    // The inactive scene is connected first on purpose: taking simply the first scene would pick
    // the wrong one.
    app.addConnectedScene(inactive);
    app.addConnectedScene(active);

    StoreReviewController::requestReviewInCurrentScene();
    EXPECT_TRUE(asked.empty());  // not before the current pass ends
    clock->runPending();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front(), active);

    // No active scene: nothing.
    asked.clear();
    active->setActivationState(SceneActivationState::background);
    StoreReviewController::requestReviewInCurrentScene();
    clock->runPending();
    EXPECT_TRUE(asked.empty());

    // The first active scene is not a window scene: the search stops there.
    app.reset();
    auto plain = std::make_shared<Scene>(SceneSession{});
    plain->setActivationState(SceneActivationState::foregroundActive);
    // Made active again so that only its place behind the plain scene can be what keeps it from
    // being asked.
    active->setActivationState(SceneActivationState::foregroundActive);
    app.addConnectedScene(plain);
    app.addConnectedScene(active);
    StoreReviewController::requestReviewInCurrentScene();
    clock->runPending();
    EXPECT_TRUE(asked.empty());
    // The handler is shared by the whole program and points at a list that is about to go away.
    StoreReviewController::setHandler(nullptr);
}

// ---------------------------------------------------------------- nibs

class Inner : public View {
    Q_OBJECT
public:
    using View::View;
    int woken = 0;
    void awakeFromNib() override { ++woken; }
};

// Stands for a view with an outlet: the builder fills in the inner view before the tree is woken,
// and the card notes whether that view was woken ahead of it.
class NibCard : public View {
    Q_OBJECT
public:
    using View::View;
    int woken = 0;
    bool childWokeFirst = false;
    void awakeFromNib() override
    {
        ++woken;
        // True only if the child has already been woken exactly once. Views are woken from the
        // inside out, so a parent may use its children in its own awakeFromNib.
        childWokeFirst = inner && inner->woken == 1;
    }
    // Owned by the card as its Qt parent; this pointer is only a way to reach it.
    Inner *inner = nullptr;
};

class OtherView : public View {
    Q_OBJECT
public:
    using View::View;
};

class NibLoading : public kittest::KitTest {
protected:
    // The base is set up first and torn down last, so the names are registered and removed while
    // its environment is in place.
    void SetUp() override
    {
        KitTest::SetUp();
        NibRegistry::shared().registerNib(QStringLiteral("NibCard"), [] {
            auto *card = new NibCard;
            card->inner = new Inner(card);
            return card;
        });
        // Gives a NibCard under the name of another class, for the test of a nib that holds the
        // wrong type.
        NibRegistry::shared().registerNib(QStringLiteral("OtherView"), [] { return new NibCard; });
        // A known name whose builder yields nothing, which is a different failure from an unknown
        // name.
        NibRegistry::shared().registerNib(QStringLiteral("Empty"), []() -> QWidget * { return nullptr; });
    }
    void TearDown() override
    {
        // The registry is one object for the whole program, so names left in it would be seen by
        // later tests.
        for (const char *n : {"NibCard", "OtherView", "Empty"})
            NibRegistry::shared().unregister(QString::fromLatin1(n));
        KitTest::TearDown();
    }
};

TEST_F(NibLoading, NibNamedAfterTheClassBuildsAndWakesTheTree)
{
    EXPECT_EQ(NibRegistry::nibName<NibCard>(), QStringLiteral("NibCard"));
    // The name is the class name without its namespace.
    EXPECT_EQ(NibRegistry::nibName<kit::View>(), QStringLiteral("View"));
    // The loaded card has no parent, so the caller owns it, and its inner view goes with it.
    std::unique_ptr<NibCard> card(View::loadFromNib<NibCard>());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->woken, 1);
    EXPECT_EQ(card->inner->woken, 1);
    EXPECT_TRUE(card->childWokeFirst);
}

TEST_F(NibLoading, WrongClassStopsTheProgram)
{
    // The statement runs in a child process, so the stop ends that process and not the test run.
    // The text is matched against what the child writes to its error output.
    EXPECT_DEATH(View::loadFromNib<OtherView>(), "Nib \"OtherView\" holds a NibCard, not a OtherView");
}

TEST_F(NibLoading, UnknownOrEmptyNibStopsTheProgram)
{
    EXPECT_DEATH(NibRegistry::shared().instantiate(QStringLiteral("NoSuchNib")), "Could not load nib named \"NoSuchNib\"");
    EXPECT_DEATH(NibRegistry::shared().instantiate(QStringLiteral("Empty")), "Nib \"Empty\" has no top-level objects");
}

TEST_F(NibLoading, StoryboardsGiveTheirInitialControllerOfTheRightClass)
{
    NibRegistry::shared().registerStoryboard(QStringLiteral("Home"), [] { return std::make_shared<TestTabs>(); });
    // The template argument is the class the caller wants; the second string is the name that the
    // message below uses for it.
    auto tabs = NibRegistry::shared().instantiateInitialViewController<TestTabs>(QStringLiteral("Home"), QStringLiteral("TestTabs"));
    EXPECT_NE(tabs, nullptr);
    EXPECT_DEATH((NibRegistry::shared().instantiateInitialViewController<TestNavigation>(QStringLiteral("Home"),
                                                                                         QStringLiteral("TestNavigation"))),
                 "Storyboard \"Home\" does not start with a TestNavigation");
    EXPECT_DEATH(NibRegistry::shared().instantiateInitialViewController(QStringLiteral("Nope")),
                 "Could not find a storyboard named \"Nope\"");
    // TearDown removes the three nibs only, so this test clears its storyboard itself.
    NibRegistry::shared().unregister(QStringLiteral("Home"));
}

}  // namespace

#include "ViewExtensionsTests.moc"
