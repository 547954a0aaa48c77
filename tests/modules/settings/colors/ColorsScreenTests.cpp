/*
 * Tests the colour choice against a real store: which swatch is checked, when the screen scrolls
 * to it, and where a choice is written. open() puts the screen into a sheet over home, and a tap
 * is followed by deliver() before the store or the checks are read. Time runs on the fixture's
 * clock, which the tests advance by hand to look just before and just after the delayed scroll.
 * The size of a swatch is tested apart, as a plain calculation.
 */
#include "../support/PackTitles.h"
#include "../support/StoreScreenTest.h"

#include "modules/settings/colors/ColorsAssembly.h"
#include "modules/settings/colors/ColorsModuleInput.h"
#include "modules/settings/colors/ColorsViewController.h"
#include "platform/foundation/Strings.h"
#include "ui/cells/picker/CircleCell.h"

#include <cmath>

namespace {

// The colour screen pushed inside a sheet, over a real store.
class ColorsScreen : public settingstest::StoreScreenTest {
protected:
    void SetUp() override
    {
        // Has to come first: the registry, store and services used in the next statement belong to
        // the base fixture.
        StoreScreenTest::SetUp();
        registry->registerAssembly(std::make_shared<ColorsAssembly>(root.colorsTrackingService(), listSettings, store, handler,
                                                                    root.userService()));
    }
    std::shared_ptr<ColorsViewController> open(std::optional<QUuid> listId, ListSettingsType type)
    {
        // The sheet starts with an empty screen, so that the colours are pushed on top of
        // something, as in a sheet that was already open.
        auto sheet = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        sheet->setNavigationBarHidden(true);
        home->present(sheet, false);
        clock->advance(0.05);
        // Pushed without animation: the screen's clock starts now.
        handler->push(Module(QStringLiteral("colors")), std::make_shared<ColorsModuleInput>(listId, type), false);
        // The clock is not moved between the push and the return, so the tests can count the 0.1 s
        // from here.
        auto screen = visible<ColorsViewController>();
        sink->clear();
        return screen;
    }
    void setListColor(const QUuid &id, const QString &color) { listSettings->updateColor(color, id, ListSettingsType::plain); deliver(); }
    // The swatches that show a check, as "section:item".
    static QStringList checks(ColorsViewController &screen)
    {
        // Reads the view models and not the drawn cells, so a check on a swatch that is out of
        // sight is counted as well.
        QStringList out;
        for (size_t s = 0; s < screen.groups.size(); ++s)
            for (size_t i = 0; i < screen.groups[s].items.size(); ++i)
                if (const auto *c = std::get_if<CircleCellViewModel>(&screen.groups[s].items[i].data); c && c->isSelected)
                    out << QStringLiteral("%1:%2").arg(s).arg(i);
        return out;
    }
    static QString storedColor(ListService &lists, const QUuid &id) { return lists.getList(id)->color().value_or(QString()); }
};

TEST_F(ColorsScreen, EveryPackWithOneCheckAndTheDelayedScrollToIt)
{
    const auto list = makeList(QStringLiteral("Trips"));
    setListColor(list->listId(), QStringLiteral("p10color2"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->collectionView->numberOfSections(), 44);
    // A pack takes two sections, its title and then its swatches. Pack 10 has its title in section
    // 2 * 10 = 20 and its colours in 21, so p10color2 is "21:2".
    EXPECT_EQ(checks(*screen), QStringList{"21:2"});
    ASSERT_TRUE(std::holds_alternative<TitleSubtitleCellViewModel>(screen->groups[20].items[0].data));
    const double before = screen->collectionView->contentOffset().y();
    // 0.09 s is still short of the 0.1 s delay; the 0.02 s added below makes 0.11 s and passes it.
    clock->advance(0.09);
    EXPECT_DOUBLE_EQ(screen->collectionView->contentOffset().y(), before) << "not before 0.1 s";
    clock->advance(0.02);
    const auto visible = screen->collectionView->indexPathsForVisibleItems();
    ASSERT_FALSE(visible.empty());
    // The smallest index path is looked up because the test takes no order of the visible items
    // for granted.
    EXPECT_EQ(std::min_element(visible.begin(), visible.end())->section, 20) << "the pack's title is at the top";
    EXPECT_FALSE(screen->navigationBarView->separatorView->isHidden());

    // Another swatch: stored at once, the check moves, nothing scrolls any more.
    const double scrolled = screen->collectionView->contentOffset().y();
    screen->collectionView->selectItemAsUser({21, 4});
    deliver();
    EXPECT_EQ(storedColor(*lists, list->listId()), QStringLiteral("p10color4"));
    EXPECT_EQ(checks(*screen), QStringList{"21:4"});
    // Ten times the delay of the first scroll, so that a second one started by the choice would
    // have happened by now.
    clock->advance(1);
    EXPECT_DOUBLE_EQ(screen->collectionView->contentOffset().y(), scrolled);
    EXPECT_TRUE(sent().isEmpty()) << "a colour choice logs nothing here";
}

TEST_F(ColorsScreen, AFirstPackColourNeedsNoScroll)
{
    const auto list = makeList(QStringLiteral("Trips"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    EXPECT_EQ(checks(*screen), QStringList{"1:0"}) << "new lists are p0color0";
    clock->advance(0.2);
    // Not above zero rather than exactly zero, which leaves room for a list that rests at a
    // negative offset.
    EXPECT_LE(screen->collectionView->contentOffset().y(), 0);
    EXPECT_TRUE(screen->navigationBarView->separatorView->isHidden());
    screen->collectionView->selectItemAsUser({0, 0});
    deliver();
    EXPECT_EQ(storedColor(*lists, list->listId()), QStringLiteral("p0color0")) << "a title does nothing";
}

TEST_F(ColorsScreen, TodayWritesItsSettingsRowAndAPlainTypeWithoutListWritesNothing)
{
    // Today is no list, so its colour lives in a settings row, which has to exist before the
    // screen opens. Its p1color3 is shown at section 2 * 1 + 1 = 3, item 3.
    makeBuiltInSettings(ListSettingsType::today, SortType::manual, true);
    auto screen = open(std::nullopt, ListSettingsType::today);
    EXPECT_EQ(checks(*screen), QStringList{"3:3"}) << "p1color3";
    screen->collectionView->selectItemAsUser({1, 2});
    deliver();
    EXPECT_EQ(listSettings->getCommonListSettings(std::nullopt, ListSettingsType::today)->color, QStringLiteral("p0color2"));
    EXPECT_EQ(checks(*screen), QStringList{"1:2"});
    // The first sheet has to be gone before open() presents the second one over the same home.
    home->dismiss(false);
    settle();

    // A plain type without an id points to no list: nothing is checked, and the tap below must
    // neither fail nor create a list.
    auto orphan = open(std::nullopt, ListSettingsType::plain);
    EXPECT_TRUE(checks(*orphan).isEmpty());
    orphan->collectionView->selectItemAsUser({1, 2});
    deliver();
    EXPECT_TRUE(lists->getLists().empty());
}

TEST(ColorsSwatchSide, FollowsTheWidthUpTo414AndSurvivesAnEmptyRow)
{
    // The values follow (width - 112) / 5 with the width capped at 414: 302 / 5 = 60.4, 263 / 5 =
    // 52.6 and 208 / 5 = 41.6. At 600 the cap gives 60.4 again.
    const std::pair<double, double> cases[] = {{414, 60.4}, {600, 60.4}, {375, 52.6}, {320, 41.6}};
    for (const auto &[width, side] : cases)
        EXPECT_NEAR(ColorsViewController::itemWidth(width, 5), side, 1e-9) << width;
    // A row of no items must not lead to a division by zero; the side is then the same as for five
    // items.
    EXPECT_TRUE(std::isfinite(ColorsViewController::itemWidth(414, 0)));
    EXPECT_NEAR(ColorsViewController::itemWidth(414, 0), 60.4, 1e-9);
}

TEST_F(ColorsScreen, EveryPackTitleShowsItsWholeCaptionAtTheTopAndTheEnd)
{
    const auto list = makeList(QStringLiteral("Trips"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    // The helper is shared with the icon screen and gets settle() passed in, as that is a member
    // of the fixture.
    settingstest::expectWholePackTitlesAtTopAndEnd(*screen->collectionView, [&] { settle(); });
}

TEST_F(ColorsScreen, ScreensInLightAndDark)
{
    const auto list = makeList(QStringLiteral("Trips"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    settle();
    for (auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark})
        saveWindow(QStringLiteral("colors"), style);
}

}  // namespace
