/*
 * Drives the sort screen through real clicks and checks three results of each choice: the rows
 * shown, the sort stored for the list or built-in view, and the analytics lines sent. Each test
 * makes its data first, then calls open, which presents a sheet, pushes the screen on it and
 * empties the sink. From there clickRow acts on the table, shown turns the table back into text,
 * and storedSort or the settings service reads what was written. Section 0 holds the five sort
 * types and section 1 the two directions.
 */
#include "../support/StoreScreenTest.h"

#include "modules/settings/sort/SortAssembly.h"
#include "modules/settings/sort/SortModuleInput.h"
#include "modules/settings/sort/SortViewController.h"
#include "platform/foundation/Strings.h"
#include "store/model/ListSettings.h"
#include "ui/cells/picker/TitleCheckCell.h"
#include "ui/cells/settings/RadioCell.h"

namespace {

// The sort screen inside a sheet's navigation stack, as the list settings push it.
class SortScreen : public settingstest::StoreScreenTest {
protected:
    void SetUp() override
    {
        // The base must run first: it makes the listSettings service that the assembly takes.
        StoreScreenTest::SetUp();
        registry->registerAssembly(std::make_shared<SortAssembly>(listSettings, root.sortTrackingService(), root.userService()));
    }
    std::shared_ptr<SortViewController> open(std::optional<QUuid> listId, ListSettingsType type)
    {
        // A plain controller lies under the sort screen, so that Back has something to return to.
        // With it the stack holds two controllers while the screen is open.
        auto sheetRoot = std::make_shared<kit::ViewController>();
        auto sheet = std::make_shared<kit::NavigationController>(sheetRoot);
        sheet->setNavigationBarHidden(true);
        home->present(sheet, false);
        // The sheet has to be up before the push, which is meant to land on its stack and not on
        // home's.
        settle();
        handler->push(Module(QStringLiteral("sort")), std::make_shared<SortModuleInput>(listId, type), true);
        settle();
        auto screen = visible<SortViewController>();
        // Whatever opening the screen sent is dropped here, so a test's first sent() holds only
        // what its own actions caused.
        sink->clear();
        return screen;
    }
    // What the rows show: "✓" in front of the checked ones, one text per section.
    static QStringList shown(SortViewController &screen)
    {
        // A section without rows still adds an entry, an empty string. That is why the manual sort
        // reads as {types(0), ""}: the direction section is there but has no rows.
        QStringList sections;
        kit::TableView &table = *screen.tableView;
        for (int s = 0; s < table.numberOfSections(); ++s) {
            QStringList rows;
            for (int r = 0; r < table.numberOfRowsInSection(s); ++r) {
                // Each row is scrolled into sight before its cell is asked for. A row whose cell
                // is missing or of another class adds nothing, so the comparison fails on a
                // shorter text.
                table.scrollToRow({s, r}, kit::TableView::ScrollPosition::none, false);
                auto *cell = table.cellForRow({s, r});
                if (auto *type = dynamic_cast<TitleCheckCell *>(cell))
                    rows << (type->checkImageView->isHidden() ? "" : "✓") + type->titleLabel->text();
                else if (auto *radio = dynamic_cast<RadioCell *>(cell))
                    rows << (radio->checkImageView->isHidden() ? "" : "✓") + radio->titleLabel->text();
            }
            sections << rows.join(QStringLiteral(", "));
        }
        return sections;
    }
    static QString t(const char *key) { return foundation::localized(QString::fromLatin1(key)); }
    QString types(int checked) const
    {
        // The order of the keys is the order of the rows, so an index here is also the row to
        // click: types(3) puts the mark before the title sort, which is row 3.
        QStringList rows;
        const char *keys[] = {"kListSettingsSortManual", "kListSettingsSortDueDate", "kListSettingsSortCreationDate",
                              "kListSettingsSortTitle", "kListSettingsSortPriority"};
        for (int i = 0; i < 5; ++i)
            rows << (i == checked ? "✓" : "") + t(keys[i]);
        return rows.join(QStringLiteral(", "));
    }
    std::pair<SortType, bool> storedSort(const QUuid &id)
    {
        // Reads the list anew through the service, so it sees the stored values. The id must
        // belong to an existing list, as the result is used unchecked.
        const auto list = lists->getList(id);
        return {list->sortType(), list->sortAscending()};
    }
};

TEST_F(SortScreen, ManualShowsFiveTypesAndNoDirection)
{
    const auto list = makeList(QStringLiteral("Trips"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    ASSERT_TRUE(screen);
    EXPECT_EQ(shown(*screen), (QStringList{types(0), ""}));
    EXPECT_EQ(screen->navigationBarView->titleLabel->text(), t("kListSettingsSort"));
    EXPECT_FALSE(screen->navigationBarView->leftButton->isHidden());
}

TEST_F(SortScreen, TypeRowsStoreAndLogDirectionRowsStoreOnly)
{
    const auto list = makeList(QStringLiteral("Trips"));
    const QUuid id = list->listId();
    auto screen = open(id, ListSettingsType::plain);

    clickRow(*screen->tableView, 0, 1);
    EXPECT_EQ(storedSort(id), std::make_pair(SortType::dueDate, true));
    EXPECT_EQ(shown(*screen), (QStringList{types(1), "✓" + t("kListSettingsSortDueDateAscending") + ", " + t("kListSettingsSortDueDateDescending")}));
    // One click gives two lines, the usage one first and then the product one, both with the same
    // name and parameters.
    EXPECT_EQ(sent(), (QStringList{R"(usage Sort_Type_Click {"sortType":"dueDate"})", R"(product Sort_Type_Click {"sortType":"dueDate"})"}));

    sink->clear();
    clickRow(*screen->tableView, 1, 1);
    // Row 1 of the direction section is descending, so the stored flag turns from true to false
    // while the type stays dueDate.
    EXPECT_EQ(storedSort(id), std::make_pair(SortType::dueDate, false));
    EXPECT_TRUE(sent().isEmpty()) << "the direction sends no event";

    // Another type keeps the direction.
    clickRow(*screen->tableView, 0, 3);
    EXPECT_EQ(storedSort(id), std::make_pair(SortType::title, false));
    EXPECT_EQ(shown(*screen), (QStringList{types(3), t("kListSettingsSortTitleAscending") + ", ✓" + t("kListSettingsSortTitleDescending")}));

    // The checked type again writes and logs again.
    sink->clear();
    clickRow(*screen->tableView, 0, 3);
    EXPECT_EQ(sent().size(), 2);

    // Manual forces ascending and takes the direction rows away.
    clickRow(*screen->tableView, 0, 0);
    EXPECT_EQ(storedSort(id), std::make_pair(SortType::manual, true));
    EXPECT_EQ(shown(*screen), (QStringList{types(0), ""}));
}

TEST_F(SortScreen, BuiltInViewsWriteTheirSettingsRow)
{
    // Stored as priority and descending, so the click on row 0 below has a real change to make.
    makeBuiltInSettings(ListSettingsType::today, SortType::priority, false);
    // Without a list id the type alone picks the settings to show and change.
    auto screen = open(std::nullopt, ListSettingsType::today);
    EXPECT_EQ(shown(*screen), (QStringList{types(4), t("kListSettingsSortPriorityAscending") + ", ✓" + t("kListSettingsSortPriorityDescending")}));
    clickRow(*screen->tableView, 1, 0);
    const auto settings = listSettings->getCommonListSettings(std::nullopt, ListSettingsType::today);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->sort, SortType::priority);
    EXPECT_TRUE(settings->ascending);
}

TEST_F(SortScreen, AListThatIsGoneGivesAnEmptyTableAndWritesNothing)
{
    // A fresh random id matches no list in the store.
    auto screen = open(QUuid::createUuid(), ListSettingsType::plain);
    EXPECT_EQ(screen->tableView->numberOfSections(), 0);
    // There are no rows to click, so the choices go straight to the interactor.
    screen->interactor->selectSortType(1);
    screen->interactor->selectOrder(0);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(lists->getLists().empty());
}

TEST_F(SortScreen, BackPopsAndCloseDismissesTheSheet)
{
    const auto list = makeList(QStringLiteral("Trips"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    for (auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark})
        saveWindow(QStringLiteral("sort"), style);
    // Fetched before the click, since the screen leaves this stack when it is popped.
    auto sheet = screen->navigationController();
    click(screen->navigationBarView->leftButton);
    settle();
    // Only the plain root that open put there is left, and the sheet itself is still presented, so
    // the screen can be pushed again.
    EXPECT_EQ(sheet->viewControllers().size(), 1u);
    handler->push(Module(QStringLiteral("sort")), std::make_shared<SortModuleInput>(list->listId(), ListSettingsType::plain), true);
    settle();
    click(visible<SortViewController>()->navigationBarView->rightButton);
    settle();
    EXPECT_FALSE(home->presentedViewController());
}

}  // namespace
