/*
 * Checks the Inbox screen from its rows to what it writes and where it leads. A typical test seeds
 * settings and tasks, calls openInbox, acts through the screen's controls or table methods, and
 * compares the rows shown with the store or with the recorded navigation steps. Section 0 holds
 * the open tasks and section 1 the completed ones, which is missing when the settings hide them.
 * The URL test needs no screen and asks the navigation handler directly.
 */
#include "../support/ListScreenFixture.h"

#include "modules/common/inputs/NewTaskModuleInput.h"
#include "modules/common/inputs/ListSettingsModuleInput.h"
#include "modules/tasklists/inboxList/InboxListModuleInput.h"
#include "modules/tasklists/inboxList/InboxListNavigationHandler.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/application/SystemAppearance.h"
#include "store/model/List.h"
#include "store/model/ListSettings.h"
#include "store/model/TasksCountText.h"

#include <gtest/gtest.h>

using namespace liststest;

namespace {

class InboxScreen : public ListScreenTest {
protected:
    // Reads the sort and its direction back from the store on a fresh context, so a drag is judged
    // by what was saved and not by what the screen holds. Empty when there is no settings row.
    std::optional<std::pair<qint16, bool>> inboxSort()
    {
        std::optional<std::pair<qint16, bool>> out;
        const auto ctx = store->persistentContainer()->newBackgroundContext();
        ctx->performAndWait([&] {
            const auto rows = ctx->fetchAs<ListSettings>(CoreDataService::listSettingsRequest(ListSettingsType::inbox));
            if (!rows.empty())
                out = {rows.front()->sort(), rows.front()->sortAscending()};
        });
        return out;
    }
};

TEST_F(InboxScreen, ListsOnlyTasksWithoutAListAndItsHeaderCountsOpenOnes)
{
    addInboxSettings(SortType::manual, true, false);
    const QUuid list = addList(QStringLiteral("Work"));
    addTask({.name = "in list", .listId = list});
    addTask({.name = "one"});
    addTask({.name = "two"});
    addTask({.name = "done", .isDone = true});
    openInbox();
    EXPECT_EQ(rows(0), QStringList({"one", "two"}));
    EXPECT_EQ(rows(1), QStringList({"done"}));
    // Of the four tasks, one is in a list and one is done, which leaves 2 for the header.
    EXPECT_EQ(screen->listHeaderView()->tasksLabel->text(), tasksCountText(2).value_or(QString()));
    EXPECT_EQ(screen->listHeaderView()->titleLabel->text(), foundation::localized(QStringLiteral("kInbox")));
}

TEST_F(InboxScreen, OfTwoSettingsRowsTheOlderOneRules)
{
    // The older row asks for titles in descending order with completed tasks hidden. The clock
    // moves 60 s before the second row is added, so the two differ in age.
    addInboxSettings(SortType::title, false, true, QStringLiteral("p0color1"));
    (*clock)->advance(60);
    addInboxSettings(SortType::manual, true, false, QStringLiteral("p0color3"));
    for (const char *name : {"b", "a", "c"})
        addTask({.name = name});
    addTask({.name = "done", .isDone = true});
    openInbox();
    EXPECT_EQ(screen->numberOfSections(*screen->tableView()), 1);   // the older row hides completed tasks
    EXPECT_EQ(rows(0), QStringList({"c", "b", "a"}));
}

TEST_F(InboxScreen, WithoutASettingsRowTheInitialSettingsHoldUntilOneIsCreated)
{
    // The order dates, 1 and 2 June, put "first" on top under the default sort. Titles in
    // descending order reverse the two, so the later change of settings is visible.
    addTask({.name = "first", .order = local(2026, 6, 1)});
    addTask({.name = "second", .order = local(2026, 6, 2)});
    addTask({.name = "done", .isDone = true});
    openInbox();
    EXPECT_EQ(screen->sortModel, SortModel::defaultModel());
    EXPECT_EQ(rows(0), QStringList({"first", "second"}));
    EXPECT_EQ(rows(1), QStringList({"done"}));

    addInboxSettings(SortType::title, false, true);   // Home creates the row later
    // The screen is not opened again: it has to pick up the new row while it is showing.
    EXPECT_EQ(screen->numberOfSections(*screen->tableView()), 1);
    EXPECT_EQ(rows(0), QStringList({"second", "first"}));
}

TEST_F(InboxScreen, TheCreateButtonFilesANewTaskInTheInboxAndTheDotsOpenItsSettings)
{
    addInboxSettings(SortType::manual, true, false);
    const QUuid task = addTask({.name = "t"});
    openInbox();
    screen->createButton()->sendActions(kit::ControlEvent::touchUpInside);
    auto input = transitionHandler->onlyPresented<NewTaskModuleInput>(QStringLiteral("newTask"));
    ASSERT_TRUE(input);
    // An empty task id asks for a new task, and an empty list id files it in the Inbox.
    EXPECT_FALSE(input->taskId);
    EXPECT_FALSE(input->listId);
    EXPECT_FALSE(input->reminderDate);
    EXPECT_EQ(input->source, QStringLiteral("inboxList"));

    // onlyPresented demands exactly one recorded step, so the record is emptied before each
    // further action.
    transitionHandler->transitions.clear();
    screen->didSelectRowAt(*screen->tableView(), kit::IndexPath::forRow(0, 0));
    input = transitionHandler->onlyPresented<NewTaskModuleInput>(QStringLiteral("newTask"));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->taskId, task);
    EXPECT_FALSE(input->listId);

    transitionHandler->transitions.clear();
    screen->dotsButtonRegular()->sendActions(kit::ControlEvent::touchUpInside);
    const auto settings = transitionHandler->onlyPresented<ListSettingsModuleInput>(QStringLiteral("listSettings"));
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->listId);
    EXPECT_EQ(settings->listSettingsType, ListSettingsType::inbox);
}

TEST_F(InboxScreen, ShowingItRemembersOnlyTheModuleAndLogsTheInboxScreen)
{
    openInbox();
    // Compares the whole dictionary, so an extra key such as a list id would fail the test.
    EXPECT_EQ(foundation::UserDefaults::standard().dictionary(QStringLiteral("restoration")),
              QVariantMap({{"module", "inboxList"}}));
    EXPECT_EQ(journal->take(), QStringList({"usage screen Inbox List", "product Inbox_List_Screen_Shown"}));
}

TEST_F(InboxScreen, ADragSetsOnlyTheInboxRowToManualAscending)
{
    addInboxSettings(SortType::title, true, false);
    // The user list starts with a title sort of its own, so a drag that wrote to the wrong
    // settings would show there.
    const QUuid list = addList(QStringLiteral("Work"), false, rawValue(SortType::title), false);
    for (const char *name : {"a", "b", "c"})
        addTask({.name = name});
    openInbox();
    ASSERT_EQ(rows(0), QStringList({"a", "b", "c"}));
    // The target is the row's place after the move: "a" goes from 0 to 2 and a, b, c becomes b, c,
    // a.
    screen->moveRowAt(*screen->tableView(), kit::IndexPath::forRow(0, 0), kit::IndexPath::forRow(2, 0));
    settle();
    EXPECT_EQ(rows(0), QStringList({"b", "c", "a"}));
    EXPECT_EQ(inboxSort(), std::make_pair(qint16(rawValue(SortType::manual)), true));
    const auto work = store->getList(list);
    ASSERT_TRUE(work);
    EXPECT_EQ(work->sort(), rawValue(SortType::title));
}

TEST_F(InboxScreen, TickingAndUndoAsOnAUserListAndTheFifthTickAsksForAReview)
{
    addInboxSettings(SortType::manual, true, false);
    const QUuid a = addTask({.name = "a"});
    addTask({.name = "b"});
    // Four are already counted, so the single tick below is the fifth.
    foundation::UserDefaults::standard().set(QStringLiteral("completedTasks"), 4);
    openInbox();
    tapCheck(0, 0);
    advance(0.3);
    EXPECT_TRUE(readTask(a)->isDone);
    tapUndo();
    settle();
    EXPECT_FALSE(readTask(a)->isDone);
    // Undo reopens the task but does not take the count back: 4 + 1 stays 5.
    EXPECT_EQ(foundation::UserDefaults::standard().integer(QStringLiteral("completedTasks")), 5);
    // At 0.3 + 2.0 = 2.3 s after the tick the review has been asked for once, although the tick
    // was undone.
    advance(2.0);
    EXPECT_EQ(reviews->count(), 1u);
}

TEST_F(InboxScreen, CloseTellsTheOwner)
{
    const auto owner = std::make_shared<RecordingOwner>();
    openInbox(owner);
    screen->closeButton()->sendActions(kit::ControlEvent::touchUpInside);
    settle();
    EXPECT_EQ(owner->calls, QStringList({"inboxListDidClose"}));
}

TEST(InboxUrl, AnyUrlDismissesWithoutAnimationThenShowsTheInbox)
{
    InboxListNavigationHandler handler;
    const auto owner = std::make_shared<RecordingOwner>();
    // The second URL carries parameters, among them a list id, and must still give the same two
    // steps as the bare one.
    for (const QString url : {QStringLiteral("quillory://inboxList"), QStringLiteral("quillory://inboxList?x=1&listId=abc")}) {
        const auto steps = handler.transitions({url, std::shared_ptr<InboxListViewControllerDelegate>(owner)});
        // Stops before the indexing below if a step is missing.
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_FALSE(std::get<TransitionType::DismissAll>(steps[0].type).animated);
        const auto &showStep = std::get<TransitionType::Show>(steps[1].type);
        EXPECT_EQ(showStep.module.name, QStringLiteral("inboxList"));
        const auto input = std::dynamic_pointer_cast<InboxListModuleInput>(showStep.input);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->listSettingsType, ListSettingsType::inbox);
        EXPECT_EQ(input->delegate, owner);
    }
    // Without an owner the steps are still made, and the input's delegate is simply null.
    const auto steps = handler.transitions({QStringLiteral("quillory://inboxList"), {}});
    EXPECT_FALSE(std::dynamic_pointer_cast<InboxListModuleInput>(std::get<TransitionType::Show>(steps[1].type).input)->delegate);
}

TEST_F(InboxScreen, PicturesInLightAndDark)
{
    addInboxSettings(SortType::manual, true, false, QStringLiteral("p0color4"));
    // The four rows differ on purpose: a due date, a priority, a note and a completed task each
    // appear in the pictures.
    addTask({.name = "Call the plumber", .due = local(2026, 6, 14, 10, 0)});
    addTask({.name = "Book flights", .priority = 2});
    addTask({.name = "Renew passport", .note = QStringLiteral("photo first")});
    addTask({.name = "Pay rent", .isDone = true});
    for (const auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark}) {
        // Set before the screen is built, so that colours chosen while it loads already follow the
        // style.
        kit::SystemAppearance::shared().setStyleProvider([style] { return style; });
        openInbox();
        window->setOverrideUserInterfaceStyle(style);
        settle();
        grab(style == kit::UserInterfaceStyle::light ? QStringLiteral("inbox-light") : QStringLiteral("inbox-dark"));
        // Closes the screen in each pass, so the dark picture comes from a newly built screen and
        // not from a restyled one.
        closeScreen();
        settle();
    }
}

}  // namespace
