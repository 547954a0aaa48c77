// The target-list sheet: its rows, the check, the cached lists, and moving a task in the editor.

#include "../support/EditorModules.h"

#include "modules/common/inputs/ListPreviewModuleInput.h"
#include "modules/common/inputs/NewTaskModuleInput.h"
#include "modules/editor/listPreview/ListPreviewViewController.h"
#include "modules/editor/newTask/NewTaskViewController.h"
#include "platform/kit/lists/TableView.h"

#include <QCoreApplication>

using namespace editortest;

namespace {

// Drives the target-list sheet through its table and checks the rows it builds, the id it hands to
// its delegate and the moment it closes. The fixture opens the sheet with one recording delegate,
// flattens the rows into strings with a check mark, and finds the table on which taps are made.
// Tests advance the clock by hand, so closing and scrolling can be checked just before and just
// after their delay. The last test goes through the task editor instead, where a chosen list
// reaches the store on Save and not at the tap.
class RecordingListDelegate final : public ListPreviewViewControllerDelegate {
public:
    void listPreviewDidSelectList(const std::optional<QUuid> &listId) override { answers.push_back(listId); }
    std::vector<std::optional<QUuid>> answers;
};

class ListPreviewTest : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        registerEditorModules();
    }
    // A null listId opens the sheet for the Inbox. The first id is a fresh one at each call, and
    // no test here reads it back. The result is null if the controller on top is not this sheet.
    std::shared_ptr<ListPreviewViewController> open(std::optional<QUuid> listId)
    {
        present(QStringLiteral("listPreview"), std::make_shared<ListPreviewModuleInput>(QUuid::createUuid(), listId, delegate));
        return std::dynamic_pointer_cast<ListPreviewViewController>(top());
    }
    kit::TableView *table() const { return find<kit::TableView>(QStringLiteral("ListPreviewViewController.tableView")); }
    // Adds the check mark to the title, so one comparison covers the order, the names and which
    // row is checked.
    QStringList titles(const ListPreviewViewController &sheet) const
    {
        QStringList out;
        for (const auto &row : sheet.viewModels)
            out << row.title + (row.isChecked ? QStringLiteral(" ✓") : QString());
        return out;
    }
    // One recorder serves each sheet a test opens, so answers pile up: the second sheet's answer
    // is at index 1.
    std::shared_ptr<RecordingListDelegate> delegate = std::make_shared<RecordingListDelegate>();
};

TEST_F(ListPreviewTest, TheInboxComesFirstThenTheListsInTheirOrder)
{
    EXPECT_EQ(titles(*open(std::nullopt)), QStringList{QStringLiteral("Inbox ✓")});   // no lists yet
    settle();
    top()->dismiss(false);
    settle();

    const QUuid a = addList(QStringLiteral("Errands"), QStringLiteral("p0color1"), QStringLiteral("shopping-cart"));
    (*clock)->advance(1);
    const QUuid b = addList(QStringLiteral("Work"));
    (*clock)->advance(1);
    addList(QStringLiteral("Reading"));
    Q_UNUSED(a);
    auto sheet = open(b);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(titles(*sheet), (QStringList{"Inbox", "Errands", "Work ✓", "Reading"}));
    EXPECT_EQ(sheet->viewModels[1].color, QStringLiteral("p0color1"));
    // The Inbox row carries no id, which is why a tap on it is reported as none.
    EXPECT_FALSE(sheet->viewModels[0].listId);
    snapshot(QStringLiteral("list-picker"), kit::UserInterfaceStyle::light);
    snapshot(QStringLiteral("list-picker"), kit::UserInterfaceStyle::dark);
}

TEST_F(ListPreviewTest, ATapReportsTheListOrNoneForTheInboxAndClosesLater)
{
    const QUuid a = addList(QStringLiteral("A"));
    auto sheet = open(std::nullopt);
    table()->selectRowAsUser({0, 1});
    EXPECT_EQ(titles(*sheet), (QStringList{"Inbox", "A ✓"}));
    ASSERT_EQ(delegate->answers.size(), 1u);
    EXPECT_EQ(delegate->answers[0], a);
    (*clock)->advance(0.19);
    // The sheet is still on top 0.19 seconds after the tap and gone after 0.21, so the delay lies
    // between the two. The answer and the new check were there before the clock moved.
    EXPECT_EQ(top(), sheet);
    (*clock)->advance(0.02);
    settle();
    EXPECT_EQ(top(), root);

    sheet = open(a);
    table()->selectRowAsUser({0, 0});
    ASSERT_EQ(delegate->answers.size(), 2u);
    EXPECT_FALSE(delegate->answers[1]);
    (*clock)->advance(0.2);
    settle();
    EXPECT_EQ(top(), root);
}

TEST_F(ListPreviewTest, ADeletedListChecksTheInboxAndTheListsAreReadOncePerSheet)
{
    const QUuid a = addList(QStringLiteral("A"));
    const QUuid gone = addList(QStringLiteral("Gone"));
    {
        const auto ctx = store->persistentContainer()->newBackgroundContext();
        ctx->performAndWait([&] { store->removeList(ctx, gone); });
        deliver();
    }
    auto sheet = open(gone);
    EXPECT_EQ(titles(*sheet), (QStringList{"Inbox ✓", "A"}));

    // A list made while the sheet is open is not offered; the cached ones still answer.
    addList(QStringLiteral("Later"));
    table()->selectRowAsUser({0, 1});
    // The check moves within the rows already read. If the tap read the lists again, "Later" would
    // be a third row here.
    EXPECT_EQ(titles(*sheet), (QStringList{"Inbox", "A ✓"}));
    EXPECT_EQ(delegate->answers.back(), a);
}

TEST_F(ListPreviewTest, TheCheckedRowOfALongListIsScrolledToATenthOfASecondAfterOpening)
{
    std::vector<QUuid> ids;
    for (int i = 0; i < 20; ++i) {
        ids.push_back(addList(QStringLiteral("List %1").arg(i + 1)));
        (*clock)->advance(1);
    }
    // ids[9] is "List 10". The Inbox takes row 0, so this list is at row 10, the one measured
    // below.
    handler->present(Module(QStringLiteral("listPreview")),
                     std::make_shared<ListPreviewModuleInput>(QUuid::createUuid(), ids[9], delegate), false);
    auto sheet = std::dynamic_pointer_cast<ListPreviewViewController>(top());
    ASSERT_TRUE(sheet);
    // Twenty-one rows in a height of 300: without enough rows below the checked one, the table
    // could not bring its top to the upper edge.
    sheet->view()->resize(420, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(table()->contentOffset().y(), 0);
    (*clock)->advance(0.1);
    const double rowTop = table()->rectForRow({0, 10}).top();
    // Guards the next check: if the row's top were 0, a table that never scrolled would pass it
    // too.
    EXPECT_GT(rowTop, 0);
    EXPECT_DOUBLE_EQ(table()->contentOffset().y(), rowTop);
}

TEST_F(ListPreviewTest, AnInboxTaskMovedToAListInTheEditorIsThereAfterSave)
{
    const QUuid b = addList(QStringLiteral("B"));
    const QUuid id = addTask({.name = QStringLiteral("Inbox task")});
    present(QStringLiteral("newTask"), NewTaskModuleInput::make({.taskId = id}, std::weak_ptr<NewTaskViewControllerDelegate>(),
                                                                QStringLiteral("inboxList")));
    auto editor = std::dynamic_pointer_cast<NewTaskViewController>(top());
    ASSERT_TRUE(editor);
    tap(QStringLiteral("NewTaskViewController.listButton"));
    auto sheet = std::dynamic_pointer_cast<ListPreviewViewController>(top());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(titles(*sheet), (QStringList{"Inbox ✓", "B"}));
    // The choice goes from the sheet to the editor, which keeps it unsaved until the create button
    // is tapped.
    table()->selectRowAsUser({0, 1});
    EXPECT_EQ(titles(*sheet), (QStringList{"Inbox", "B ✓"}));
    (*clock)->advance(0.2);
    settle();
    EXPECT_EQ(top(), editor);
    EXPECT_FALSE(readTask(id)->listId);   // not before Save
    tap(QStringLiteral("NewTaskViewController.createButton"));
    EXPECT_EQ(readTask(id)->listId, b);
}

}  // namespace
