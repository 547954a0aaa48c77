// The priority sheet: its rows, the answer, and the close 0.2 s after a pick.

#include "../support/EditorModules.h"

#include "modules/common/inputs/PriorityPreviewModuleInput.h"
#include "modules/editor/priorityPreview/PriorityPreviewViewController.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/presentation/OverlayPresentationDriver.h"
#include "platform/kit/lists/TableView.h"
#include "ui/cells/picker/IconTitleCheckCell.h"
#include "ui/panel/PanelTransition.h"

using namespace editortest;

namespace {

// Stores each answer with the task it was given for, so a test can check the count, the choice and
// the id together.
class RecordingPriorityDelegate final : public PriorityPreviewViewControllerDelegate {
public:
    void priorityPreviewDidSelectPriority(PriorityType priority, const QUuid &taskId) override
    {
        answers.push_back({priority, taskId});
    }
    std::vector<std::pair<PriorityType, QUuid>> answers;
};

class PriorityPreviewTest : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        registerEditorModules();
    }
    // The transition is handed on to the module input and may be null, as it is for the tests on
    // the tablet idiom. The sheet comes from the top of the presentation, so the result is null if
    // another kind of controller is there.
    std::shared_ptr<PriorityPreviewViewController> open(PriorityType selected,
                                                        std::shared_ptr<kit::ViewControllerTransitioningDelegate> transition = nullptr)
    {
        present(QStringLiteral("priorityPreview"),
                std::make_shared<PriorityPreviewModuleInput>(taskId, selected, delegate, std::move(transition)));
        return std::dynamic_pointer_cast<PriorityPreviewViewController>(top());
    }
    // Searched on each call and not kept, so after a sheet is closed and opened again it gives the
    // new sheet's table.
    kit::TableView *table() const { return find<kit::TableView>(QStringLiteral("PriorityPreviewViewController.tableView")); }

    QUuid taskId = QUuid::createUuid();
    // Shared by all the sheets a test opens, so answers add up over several openings.
    std::shared_ptr<RecordingPriorityDelegate> delegate = std::make_shared<RecordingPriorityDelegate>();
};

TEST_F(PriorityPreviewTest, RowsShowEachPriorityInItsColourWithTheCurrentOneChecked)
{
    auto sheet = open(PriorityType::medium);
    ASSERT_TRUE(sheet);
    // The loop below indexes four rows, so a wrong count has to stop the test here.
    ASSERT_EQ(sheet->viewModels.size(), 4u);
    // The order is the row order: None 0, Low 1, Medium 2, High 3. Opening with medium must
    // therefore check row 2 and no other.
    const std::vector<std::pair<QString, kit::Color>> expected{{QStringLiteral("None"), kit::Color::tertiaryLabel()},
                                                               {QStringLiteral("Low"), kit::Color::systemBlue()},
                                                               {QStringLiteral("Medium"), kit::Color::systemOrange()},
                                                               {QStringLiteral("High"), kit::Color::systemRed()}};
    for (size_t i = 0; i < 4; ++i) {
        const auto &row = sheet->viewModels[i];
        EXPECT_EQ(row.icon, QStringLiteral("square-small"));
        EXPECT_EQ(row.title, expected[i].first);
        EXPECT_EQ(row.iconTintColor, expected[i].second);
        EXPECT_EQ(row.isChecked, i == 2) << i;
        // The view model and the cell are checked separately: a correct model does not prove that
        // the table shows it. The cast gives null for a missing cell or one of another class.
        auto *cell = dynamic_cast<IconTitleCheckCell *>(table()->cellForRow({0, int(i)}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->checkImageView->isHidden(), i != 2) << i;
    }
    // The whole list is compared, so opening the sheet must log these two events in this order and
    // nothing else before this point.
    EXPECT_EQ(journal->names(), (QStringList{"usage:screen_view", "product:Priority_Preview_Screen_Shown"}));
    // On the tablet idiom: a form sheet with its close button.
    EXPECT_EQ(sheet->modalPresentationStyle(), kit::ModalPresentationStyle::formSheet);
    EXPECT_FALSE(sheet->navigationBarView->rightButton->isHidden());
    snapshot(QStringLiteral("priority"), kit::UserInterfaceStyle::light);
    snapshot(QStringLiteral("priority"), kit::UserInterfaceStyle::dark);
}

TEST_F(PriorityPreviewTest, APickIsReportedOnceAndTheSheetClosesAFifthOfASecondLater)
{
    auto sheet = open(PriorityType::none);
    ASSERT_TRUE(sheet);
    // Row 1 is Low. The answer is expected before the clock moves: only the closing is delayed,
    // not the report.
    table()->selectRowAsUser({0, 1});
    ASSERT_EQ(delegate->answers.size(), 1u);
    EXPECT_EQ(delegate->answers[0].first, PriorityType::low);
    EXPECT_EQ(delegate->answers[0].second, taskId);
    // The check mark moves from None to Low at once, so the user sees the choice during the delay.
    EXPECT_TRUE(sheet->viewModels[1].isChecked);
    EXPECT_FALSE(sheet->viewModels[0].isChecked);
    (*clock)->advance(0.19);
    // The two steps bracket the 0.2 s delay: at 0.19 s the sheet is still on top, and 0.02 s more
    // makes 0.21 s, when it must be leaving.
    EXPECT_EQ(top(), sheet);
    (*clock)->advance(0.02);
    settle();
    EXPECT_EQ(top(), root);
    // The delayed close must not report the pick a second time.
    EXPECT_EQ(delegate->answers.size(), 1u);
}

TEST_F(PriorityPreviewTest, TheCheckedRowReportsAgainAndClosingReportsNothing)
{
    auto sheet = open(PriorityType::high);
    // Row 3 is High, the priority already checked. Picking it counts as an answer all the same,
    // although nothing changes.
    table()->selectRowAsUser({0, 3});
    (*clock)->advance(0.2);
    settle();
    ASSERT_EQ(delegate->answers.size(), 1u);
    EXPECT_EQ(delegate->answers[0].first, PriorityType::high);

    sheet = open(PriorityType::high);
    // Closing without a pick leaves the count at the one answer from the first sheet.
    sheet->close();
    settle();
    EXPECT_EQ(top(), root);
    EXPECT_EQ(delegate->answers.size(), 1u);

    // Escape is the user's dismissal of the sheet.
    sheet = open(PriorityType::low);
    // Goes through the installed presentation driver, which must say that it handled the key. Like
    // close(), this adds no answer.
    ASSERT_TRUE(kit::OverlayPresentationDriver::installed()->handleEscape(window.get()));
    settle();
    EXPECT_EQ(top(), root);
    EXPECT_EQ(delegate->answers.size(), 1u);
}

TEST_F(PriorityPreviewTest, OffTheTabletIdiomTheSheetIsAPanelWithRoundedTopCorners)
{
    // The idiom has to be set before the sheet is opened, because the presentation style and the
    // close button are checked as they stand after opening.
    kit::ScopedIdiom phone(kit::UserInterfaceIdiom::phone);
    auto panel = std::make_shared<PanelTransition>(0.8);
    auto sheet = open(PriorityType::none, panel);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->modalPresentationStyle(), kit::ModalPresentationStyle::custom);
    // The very transition object passed in must arrive at the sheet, which presents in the custom
    // style instead of as a form sheet.
    EXPECT_EQ(sheet->transitioningDelegate(), panel);
    EXPECT_TRUE(sheet->navigationBarView->rightButton->isHidden());
    EXPECT_EQ(sheet->view()->cornerRadius(), 24);
    // The y axis runs downwards, so the corners with the minimal y are the top left and the top
    // right. The bottom ones stay square.
    EXPECT_EQ(sheet->view()->maskedCorners(), kit::CornerMask(kit::Corner::minXMinY) | kit::Corner::maxXMinY);
}

}  // namespace
