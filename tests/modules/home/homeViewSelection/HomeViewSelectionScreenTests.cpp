/*
 * Drives the Home layout picker from outside: a panel is presented through the settings fixture's
 * handler, a row or the close button is clicked, and the outcome is read back. The stored
 * "homeViewType" string, the check marks, the analytics events and the delegate's count are the
 * outcomes compared. Actions are followed by settle() before anything is read. The reporter lives
 * in the fixture and is handed to the panel, so a test can also drop it while the panel is open.
 */
#include "../../settings/support/SettingsScreenTest.h"

#include "modules/common/inputs/HomeViewSelectionModuleInput.h"
#include "modules/home/homeViewSelection/HomeViewSelectionViewController.h"
#include "platform/foundation/Strings.h"
#include "ui/cells/picker/TitleCheckCell.h"

using settingstest::SettingsScreenTest;

namespace {

class Reporter : public HomeViewSelectionViewControllerDelegate {
public:
    void homeViewTypeDidChange() override { ++changes; }
    int changes = 0;
};

class HomeViewSelectionScreen : public SettingsScreenTest {
protected:
    std::shared_ptr<HomeViewSelectionViewController> open(std::shared_ptr<Reporter> delegate)
    {
        handler->present(Module(QStringLiteral("homeViewSelection")), std::make_shared<HomeViewSelectionModuleInput>(delegate), true);
        settle();
        return visible<HomeViewSelectionViewController>();
    }
    // The optional keeps a missing key apart from an empty string.
    static std::optional<QString> stored() { return foundation::UserDefaults::standard().string(QStringLiteral("homeViewType")); }
    static QList<bool> checks(HomeViewSelectionViewController &panel)
    {
        // One flag per row, so comparing with a two-element list also fixes the number of rows. A
        // cell of another type reads as unchecked.
        QList<bool> out;
        for (int row = 0; row < panel.tableView->numberOfRowsInSection(0); ++row) {
            auto *cell = dynamic_cast<TitleCheckCell *>(panel.tableView->cellForRow({0, row}));
            out << (cell && !cell->checkImageView->isHidden());
        }
        return out;
    }
    std::shared_ptr<Reporter> reporter = std::make_shared<Reporter>();
};

TEST_F(HomeViewSelectionScreen, TheStoredLayoutCarriesTheCheck)
{
    // Row 0 is the list layout, row 1 the grid. A missing or unknown value falls back to row 0,
    // and the match is case-sensitive: "Grid" gives {true, false}, "grid" gives {false, true}.
    const std::pair<std::optional<QString>, QList<bool>> cases[] = {
        {std::nullopt, {true, false}}, {QStringLiteral("row"), {true, false}}, {QStringLiteral("grid"), {false, true}},
        {QStringLiteral("Grid"), {true, false}}, {QStringLiteral("tiles"), {true, false}}};
    for (const auto &[value, expected] : cases) {
        // The value is put in place before the panel opens; the empty case removes the key so
        // nothing stored earlier can stand in for it.
        if (value)
            foundation::UserDefaults::standard().set(QStringLiteral("homeViewType"), *value);
        else
            foundation::UserDefaults::standard().removeObject(QStringLiteral("homeViewType"));
        auto panel = open(reporter);
        ASSERT_TRUE(panel);
        EXPECT_EQ(checks(*panel), expected) << value.value_or(QStringLiteral("none")).toStdString();
        auto *first = dynamic_cast<TitleCheckCell *>(panel->tableView->cellForRow({0, 0}));
        EXPECT_EQ(first->titleLabel->text(), foundation::localized(QStringLiteral("kSettingsHomeViewList")));
        panel->close();
        settle();
    }
    // Five openings and closings without a choice must not have told the delegate anything.
    EXPECT_EQ(reporter->changes, 0);
}

TEST_F(HomeViewSelectionScreen, ChoosingStoresLogsTellsAndCloses)
{
    // The already-checked layout runs the same steps again.
    for (const int row : {1, 1, 0}) {
        auto panel = open(reporter);
        // Opening logs its own screen events, so the sink is emptied here to leave just those of
        // the choice.
        sink->clear();
        // The reporter keeps counting across the three rounds, hence the comparison with the count
        // before the click: 0 to 1, 1 to 2, 2 to 3.
        const int before = reporter->changes;
        clickRow(*panel->tableView, 0, row);
        settle();
        const QString raw = row == 1 ? QStringLiteral("grid") : QStringLiteral("row");
        EXPECT_EQ(stored(), raw);
        EXPECT_EQ(sent(), (QStringList{R"(usage Select_Home_View_Type {"homeViewType":")" + raw + R"("})",
                                       R"(product Select_Home_View_Type {"homeViewType":")" + raw + R"("})"}));
        EXPECT_EQ(reporter->changes, before + 1);
        EXPECT_FALSE(home->presentedViewController()) << "the panel closed";
    }
}

TEST_F(HomeViewSelectionScreen, CloseChangesNothing)
{
    // Grid is not the fallback layout, so a reset or a lost value would show up as a difference.
    foundation::UserDefaults::standard().set(QStringLiteral("homeViewType"), QStringLiteral("grid"));
    auto panel = open(reporter);
    sink->clear();
    click(panel->navigationBarView->rightButton);
    settle();
    EXPECT_FALSE(home->presentedViewController());
    EXPECT_EQ(stored(), QStringLiteral("grid"));
    EXPECT_EQ(reporter->changes, 0);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(HomeViewSelectionScreen, AGoneDelegateStillStoresAndCloses)
{
    auto panel = open(reporter);
    // Drops the fixture's reference while the panel is open. From here on reporter is null, so the
    // test looks at the stored value and the dismissal instead of the count.
    reporter.reset();
    clickRow(*panel->tableView, 0, 1);
    settle();
    EXPECT_EQ(stored(), QStringLiteral("grid"));
    EXPECT_FALSE(home->presentedViewController());
}

TEST_F(HomeViewSelectionScreen, ScreenShownAndTabletSheet)
{
    auto panel = open(reporter);
    // The sink is not cleared first, because the events of opening are the ones wanted here.
    EXPECT_EQ(sent(), (QStringList{R"(usage screen_view {"screen_class":"HomeViewSelectionViewController","screen_name":"HomeViewSelection"})",
                                   "product HomeViewSelection_Screen_Shown"}));
    EXPECT_EQ(panel->modalPresentationStyle(), kit::ModalPresentationStyle::formSheet);
    // The sheet's own rounding only: the screen does not cut its top corners as a panel does.
    EXPECT_NE(panel->view()->cornerRadius(), 24);
    EXPECT_EQ(panel->view()->maskedCorners(), kit::allCorners());
    EXPECT_FALSE(panel->transitioningDelegate());
    EXPECT_EQ(panel->navigationBarView->titleLabel->text(), foundation::localized(QStringLiteral("kSettingsHomeViewType")));
    for (auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark})
        saveWindow(QStringLiteral("homeViewSelection"), style);
}

}  // namespace
