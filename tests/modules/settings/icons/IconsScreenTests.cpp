/*
 * Tests the icon choice against a real store: the packs and their titles, the one marked icon and
 * its tint, and where a tap is written. open() pushes the screen inside a sheet over home and
 * empties the sink. Taps, and changes made directly through the services, are followed by
 * deliver() before the screen or the store is read. The cases include an icon that belongs to no
 * pack and a list that is deleted while the screen is open.
 */
#include "../support/PackTitles.h"
#include "../support/StoreScreenTest.h"

#include "modules/settings/icons/IconsAssembly.h"
#include "modules/settings/icons/IconsModuleInput.h"
#include "modules/settings/icons/IconsViewController.h"
#include "platform/foundation/Strings.h"

namespace {

// The icon screen pushed inside a sheet, over a real store.
class IconsScreen : public settingstest::StoreScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture creates the registry, store and services that the assembly is built
        // from, so it has to run first.
        StoreScreenTest::SetUp();
        registry->registerAssembly(std::make_shared<IconsAssembly>(root.iconsTrackingService(), listSettings, store, handler,
                                                                   root.userService()));
    }
    std::shared_ptr<IconsViewController> open(std::optional<QUuid> listId, ListSettingsType type)
    {
        // An empty screen at the bottom of the sheet lets the icons be pushed rather than shown as
        // the first screen.
        auto sheet = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        sheet->setNavigationBarHidden(true);
        home->present(sheet, false);
        clock->advance(0.05);
        handler->push(Module(QStringLiteral("icons")), std::make_shared<IconsModuleInput>(listId, type), false);
        auto screen = visible<IconsViewController>();
        sink->clear();
        return screen;
    }
    // The marked icons as "section:item", and the colour every icon would be marked in.
    static QStringList marks(IconsViewController &screen)
    {
        // Goes through the view models, so marked icons outside the visible part are found too,
        // and a second mark anywhere would show up.
        QStringList out;
        for (size_t s = 0; s < screen.groups.size(); ++s)
            for (size_t i = 0; i < screen.groups[s].items.size(); ++i)
                if (const auto *c = std::get_if<IconCellViewModel>(&screen.groups[s].items[i].data); c && c->isSelected)
                    out << QStringLiteral("%1:%2").arg(s).arg(i);
        return out;
    }
    static QSet<QString> markColours(IconsViewController &screen)
    {
        QSet<QString> out;
        for (const auto &g : screen.groups)
            for (const auto &item : g.items)
                if (const auto *c = std::get_if<IconCellViewModel>(&item.data))
                    out << c->selectedColor.value_or(QStringLiteral("<none>"));
        return out;
    }
};

TEST_F(IconsScreen, TwentySectionsTheCurrentIconInTheListColour)
{
    const auto list = makeList(QStringLiteral("Trips"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    ASSERT_TRUE(screen);
    // Ten packs with two sections each: the title at an even index and the icons at the odd index
    // after it.
    EXPECT_EQ(screen->collectionView->numberOfSections(), 20);
    QStringList titles;
    // Steps over the icon sections. std::get throws if an even section starts with anything but a
    // title, which fails the test.
    for (size_t s = 0; s < screen->groups.size(); s += 2)
        titles << std::get<TitleSubtitleCellViewModel>(screen->groups[s].items[0].data).title;
    QStringList expected;
    for (const char *key : {"kPackPersonal", "kPackBusiness", "kPackFamily", "kPackTravel", "kPackEntertainment", "kPackMedia",
                            "kPackShapes", "kPackTools", "kPackMedical", "kPackOther"})
        expected << foundation::localized(QString::fromLatin1(key));
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(marks(*screen), QStringList{"1:4"}) << "\"tag\" ends the first pack";
    EXPECT_EQ(markColours(*screen), QSet<QString>{"p0color0"});
    clock->advance(0.2);
    EXPECT_LE(screen->collectionView->contentOffset().y(), 0) << "the first pack is in sight already";

    // A colour chosen elsewhere re-tints the mark without scrolling.
    listSettings->updateColor(QStringLiteral("p5color1"), list->listId(), ListSettingsType::plain);
    deliver();
    EXPECT_EQ(markColours(*screen), QSet<QString>{"p5color1"});
    EXPECT_EQ(marks(*screen), QStringList{"1:4"});
    EXPECT_LE(screen->collectionView->contentOffset().y(), 0);

    // A tap writes the icon and the mark follows.
    screen->collectionView->selectItemAsUser({17, 2});
    deliver();
    EXPECT_EQ(lists->getList(list->listId())->icon(), QStringLiteral("medcross"));
    EXPECT_EQ(marks(*screen), QStringList{"17:2"});
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(IconsScreen, InboxWritesItsRowAndAnIconInNoPackMarksNothing)
{
    makeBuiltInSettings(ListSettingsType::inbox, SortType::manual, true);
    // Stored directly, because no tap on the screen could choose an icon that is in no pack.
    listSettings->updateIcon(QStringLiteral("no-such-icon"), std::nullopt, ListSettingsType::inbox);
    auto screen = open(std::nullopt, ListSettingsType::inbox);
    EXPECT_TRUE(marks(*screen).isEmpty());
    clock->advance(0.2);
    EXPECT_LE(screen->collectionView->contentOffset().y(), 0) << "nothing to scroll to";
    // Section 3 holds the icons of the second pack, and item 1 is its second icon. With no mark
    // before, the tap has to set the first one.
    screen->collectionView->selectItemAsUser({3, 1});
    deliver();
    EXPECT_EQ(listSettings->getCommonListSettings(std::nullopt, ListSettingsType::inbox)->icon, QStringLiteral("credit-card"));
    EXPECT_EQ(marks(*screen), QStringList{"3:1"});
}

TEST_F(IconsScreen, AnIconChosenForAListDeletedMeanwhileIsDropped)
{
    const auto list = makeList(QStringLiteral("Gone"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    const auto context = store->persistentContainer()->newBackgroundContext();
    // The list goes away through another context, so the open screen still holds the id of a list
    // that no longer exists.
    context->performAndWait([&] { store->removeList(context, list->listId()); });
    deliver();
    screen->collectionView->selectItemAsUser({3, 1});
    deliver();
    // A write that created the missing list anew would leave one entry here.
    EXPECT_TRUE(lists->getLists().empty()) << "nothing comes back and the program goes on";
}

TEST_F(IconsScreen, EveryPackTitleShowsItsWholeCaptionAtTheTopAndTheEnd)
{
    const auto list = makeList(QStringLiteral("Trips"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    settingstest::expectWholePackTitlesAtTopAndEnd(*screen->collectionView, [&] { settle(); });
}

TEST_F(IconsScreen, ScreensInLightAndDark)
{
    const auto list = makeList(QStringLiteral("Trips"));
    // A colour other than the p0color0 of new lists, set before opening, makes the tint of the
    // marked icon visible in the pictures.
    listSettings->updateColor(QStringLiteral("p3color1"), list->listId(), ListSettingsType::plain);
    deliver();
    auto screen = open(list->listId(), ListSettingsType::plain);
    settle();
    for (auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark})
        saveWindow(QStringLiteral("icons"), style);
}

}  // namespace
