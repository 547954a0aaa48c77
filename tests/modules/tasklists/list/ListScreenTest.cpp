/*
 * Drives a list screen over a test store and a stepped clock, then checks rows, banner, empty
 * state, transitions and saved data. A test adds lists and tasks, opens the screen, and presses
 * controls or calls table methods directly. It then runs pending work with settle, or moves time
 * with advance, before reading the screen or the store. Time matters because a tick shows in the
 * row at once but reaches the store later, and fades and the review prompt run on the same clock.
 * The URL tests need no screen: they give a ListNavigationHandler a link and inspect the steps it
 * returns.
 */
#include "../support/ListScreenFixture.h"

#include "modules/common/inputs/NewTaskModuleInput.h"
#include "modules/common/inputs/ListSettingsModuleInput.h"
#include "modules/tasklists/list/ListModuleInput.h"
#include "modules/tasklists/list/ListNavigationHandler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"
#include "platform/kit/application/SystemAppearance.h"
#include "store/dates/FrequencyPeriod.h"
#include "store/model/List.h"
#include "store/model/Task.h"
#include "ui/views/IllustrationView.h"
#include "platform/foundation/Strings.h"

#include <gtest/gtest.h>

using namespace liststest;

namespace {

class ListScreen : public ListScreenTest {
protected:
    // The counter lives in the user defaults, apart from the store, so a test can preset it before
    // the screen opens and read it after a tick.
    qint64 completedCount() { return foundation::UserDefaults::standard().integer(QStringLiteral("completedTasks")); }
    void setCompletedCount(qint64 n) { foundation::UserDefaults::standard().set(QStringLiteral("completedTasks"), n); }
    // Fetches the list through a new background context, so the answer is what was saved, not what
    // the open screen holds. It stays empty when no list has this id, and an empty optional
    // compares unequal to any expected pair.
    std::optional<std::pair<qint16, bool>> storedSort(const QUuid &listId)
    {
        std::optional<std::pair<qint16, bool>> out;
        const auto ctx = store->persistentContainer()->newBackgroundContext();
        ctx->performAndWait([&] {
            auto request = List::fetchRequest();
            request.predicate = objectstore::Key(QStringLiteral("listId")) == listId;
            for (const auto &list : ctx->fetchAs<List>(request))
                out = {list->sort(), list->sortAscending()};
        });
        return out;
    }
    // Counts the tasks of the whole store, in any list, done or not. A failed count gives -1,
    // which cannot match an expected number, whereas 0 could pass for an empty store.
    int taskCount()
    {
        int n = 0;
        const auto ctx = store->persistentContainer()->newBackgroundContext();
        ctx->performAndWait([&] { n = int(ctx->count(Task::fetchRequest()).value_or(-1)); });
        return n;
    }
};

// ---------------------------------------------------------------- sections, sort and settings

TEST_F(ListScreen, SortedByTitleDescendingWithCompletedHiddenThenShownWhenTheSettingChanges)
{
    // The list starts with completed tasks hidden and sorts by title in descending order.
    const QUuid list = addList(QStringLiteral("Home"), true, rawValue(SortType::title), false);
    for (const char *name : {"banana", "Apple", "cherry"})
        addTask({.name = name, .listId = list});
    // A done task of this list and an open task outside it are the two that must stay out of the
    // first result, each for a different reason.
    addTask({.name = "done one", .listId = list, .isDone = true});
    addTask({.name = "elsewhere"});

    openList(list);
    // With completed tasks hidden there is no second section at all, not an empty one. The check
    // is an ASSERT because the row reads below rely on the section layout.
    ASSERT_EQ(screen->numberOfSections(*screen->tableView()), 1);
    EXPECT_EQ(rows(0), QStringList({"cherry", "banana", "Apple"}));   // case-insensitive, descending

    // The settings sheet turns hide-completed off: the done section comes at once.
    store->updateList(list, {.isHideCompletedTasks = false});
    // The screen stays open across the store update. Settling lets the change reach it, and no
    // clock time is needed.
    settle();
    ASSERT_EQ(screen->numberOfSections(*screen->tableView()), 2);
    EXPECT_EQ(rows(1), QStringList({"done one"}));
}

// One stored sort value that is no known SortType, the direction stored beside it, and the row
// order both should give.
struct SortCase {
    qint16 stored;
    bool ascending;
    QStringList expected;
};

// Joins the screen fixture with a parameter, so each case gets its own store and screen.
class UnknownSort : public ListScreen, public ::testing::WithParamInterface<SortCase> {};

TEST_P(UnknownSort, ReadsAsManualWithTheStoredDirection)
{
    const QUuid list = addList(QStringLiteral("L"), false, GetParam().stored, GetParam().ascending);
    // Manual sorting goes by these order dates. June 1 comes before June 2, so ascending gives
    // first, second and descending gives second, first.
    addTask({.name = "first", .listId = list, .order = local(2026, 6, 1)});
    addTask({.name = "second", .listId = list, .order = local(2026, 6, 2)});
    openList(list);
    // The unknown number is replaced by manual in the screen's model, while the direction is kept,
    // which the row order below proves.
    EXPECT_EQ(screen->sortModel.sortType, SortType::manual);
    EXPECT_EQ(rows(0), GetParam().expected);
}

// One value above the known range and one below zero, with opposite directions: 7 ascending keeps
// first, second, and -1 descending turns them round.
INSTANTIATE_TEST_SUITE_P(ListScreen, UnknownSort,
                         ::testing::Values(SortCase{7, true, {"first", "second"}}, SortCase{-1, false, {"second", "first"}}));

TEST_F(ListScreen, AMissingListShowsTheEmptyStateAndOpensTheEditorAsTheInbox)
{
    // A fresh id that was not added to the store, as when a list is gone by the time its screen
    // opens.
    const QUuid missing = QUuid::createUuid();
    openList(missing);
    EXPECT_FALSE(screen->illustrationViewContainer()->isHidden());
    screen->createButton()->sendActions(kit::ControlEvent::touchUpInside);
    const auto input = transitionHandler->onlyPresented<NewTaskModuleInput>(QStringLiteral("newTask"));
    ASSERT_TRUE(input);
    // Without a list the source falls back to the inbox name, yet the id that was asked for is
    // still passed on unchanged.
    EXPECT_EQ(input->source, QStringLiteral("inboxList"));
    EXPECT_EQ(input->listId, missing);
    EXPECT_FALSE(input->taskId);
}

TEST_F(ListScreen, TheEmptyStateFadesOutWhenATaskArrives)
{
    const QUuid list = addList(QStringLiteral("L"));
    openList(list);
    // The empty state has to be showing first, or the hidden check further down would prove
    // nothing.
    ASSERT_FALSE(screen->illustrationViewContainer()->isHidden());
    addTask({.name = "new", .listId = list});
    // Seven clock steps of 0.05 s, enough for the fade to end. The container becomes hidden only
    // when the fade is over.
    advance(0.35);
    EXPECT_TRUE(screen->illustrationViewContainer()->isHidden());
    EXPECT_EQ(rows(0), QStringList{"new"});
}

// A list with rows never builds its picture; when its last task goes, the picture comes with
// the empty list's words, placed in the rows' place.
TEST_F(ListScreen, TheEmptyStatePictureIsBuiltWhenTheLastTaskGoes)
{
    const QUuid list = addList(QStringLiteral("L"));
    const QUuid task = addTask({.name = "only", .listId = list});
    openList(list);
    // Asking through the IfLoaded accessor does not build the picture, so a null here means that
    // opening a list with rows did not need one.
    EXPECT_EQ(screen->illustrationViewIfLoaded(), nullptr);

    const auto ctx = store->persistentContainer()->newBackgroundContext();
    // The task is removed through the store, not by a press on the screen, so the screen has to
    // notice the change by itself.
    ctx->performAndWait([&] { store->removeTask(ctx, task); });
    settle();
    advance(1.0);
    // The picture was created after the first layout, so a layout pass must run before its
    // geometry means anything.
    screen->view()->layoutIfNeeded();
    IllustrationView *picture = screen->illustrationViewIfLoaded();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->titleLabel->text(), foundation::localized(QStringLiteral("kEmptyListTitle")));
    EXPECT_EQ(picture->subtitleLabel->text(), foundation::localized(QStringLiteral("kEmptyListSubtitle")));
    EXPECT_TRUE(screen->illustrationViewContainer()->rect().contains(picture->geometry()));
    EXPECT_GT(picture->height(), 0);
}

// ---------------------------------------------------------------- opening, events, restoration

TEST_F(ListScreen, ShowingTheScreenLogsItOnceToBothSinksAndRemembersTheListInUpperCase)
{
    const QUuid list = addList(QStringLiteral("L"));
    openList(list);
    // Comparing the whole journal checks three things together: each sink got its event, neither
    // got it twice, and usage came before product.
    EXPECT_EQ(journal->take(), QStringList({"usage screen List", "product List_Screen_Shown"}));
    const auto record = foundation::UserDefaults::standard().dictionary(QStringLiteral("restoration"));
    ASSERT_TRUE(record);
    // The id is saved without braces and in upper case. The comparison is on text, so another
    // spelling of the same id would fail here.
    EXPECT_EQ(*record, QVariantMap({{"module", "list"}, {"listId", list.toString(QUuid::WithoutBraces).toUpper()}}));
}

TEST_F(ListScreen, ARowOpensItsTaskInTheEditorAndTheCreateButtonANewOneInThisList)
{
    const QUuid list = addList(QStringLiteral("L"));
    const QUuid task = addTask({.name = "t", .listId = list});
    openList(list);

    // Calls the selection method directly with section 0, row 0, so no mouse event or table hit
    // test takes part.
    screen->didSelectRowAt(*screen->tableView(), kit::IndexPath::forRow(0, 0));
    auto input = transitionHandler->onlyPresented<NewTaskModuleInput>(QStringLiteral("newTask"));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->taskId, task);
    EXPECT_EQ(input->listId, list);
    EXPECT_FALSE(input->reminderDate);
    EXPECT_EQ(input->source, QStringLiteral("list"));
    // The input holds its delegate weakly. Locking it must give back this very screen, through
    // which the editor can report.
    EXPECT_EQ(input->delegate.lock(), screen);

    // Forgets the first editor, so that the next lookup can only find what the next press
    // presents.
    transitionHandler->transitions.clear();
    screen->createButton()->sendActions(kit::ControlEvent::touchUpInside);
    input = transitionHandler->onlyPresented<NewTaskModuleInput>(QStringLiteral("newTask"));
    ASSERT_TRUE(input);
    // An absent task id is what tells the editor to make a new task. The list id is still given,
    // so the task lands in this list.
    EXPECT_FALSE(input->taskId);
    EXPECT_EQ(input->listId, list);

    transitionHandler->transitions.clear();
    screen->dotsButtonRegular()->sendActions(kit::ControlEvent::touchUpInside);
    const auto settings = transitionHandler->onlyPresented<ListSettingsModuleInput>(QStringLiteral("listSettings"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->listId, list);
    EXPECT_EQ(settings->listSettingsType, ListSettingsType::plain);
}

TEST_F(ListScreen, CloseAndDeletionReachTheOwner)
{
    const QUuid list = addList(QStringLiteral("L"));
    // The test keeps its own reference to the owner, so the recorded calls can still be read after
    // the screen has closed.
    const auto owner = std::make_shared<RecordingOwner>();
    openList(list, owner);
    // These two are what the settings sheet calls on the screen around a deletion. The screen
    // passes both on to its owner, in the same order.
    screen->listSettingsWillRemoveList();
    screen->listSettingsDidRemoveList();
    settle();
    screen->closeButton()->sendActions(kit::ControlEvent::touchUpInside);
    settle();
    EXPECT_EQ(owner->calls, QStringList({"listWillRemove", "listDidRemove", "listDidClose"}));
}

// ---------------------------------------------------------------- ticks, undo and the review prompt

TEST_F(ListScreen, ATickShowsAtOnceReachesTheStoreAfterAFifthOfASecondAndTheBannerGoesAfterFiveSeconds)
{
    const QUuid list = addList(QStringLiteral("L"));
    const QUuid task = addTask({.name = "t", .listId = list});
    openList(list);

    tapCheck(0, 0);
    EXPECT_TRUE(cell(0, 0)->checkButton->isSelected());
    EXPECT_FALSE(screen->undoViewContainer()->isHidden());   // fading in
    // 0.15 s is still inside the 0.2 s delay, so the store has the old state although the row
    // already looks ticked.
    advance(0.15);
    EXPECT_FALSE(readTask(task)->isDone);
    // Now 0.25 s have passed since the tap. The write and the counter both happened at 0.2 s.
    advance(0.1);
    EXPECT_TRUE(readTask(task)->isDone);
    EXPECT_EQ(completedCount(), 1);
    // Brings the time to 4.75 s after the tap, just short of the banner's end.
    advance(4.5);
    EXPECT_TRUE(bannerVisible());
    // The total is now 5.45 s, just past the 5.4 s that the stay and the fade take together.
    advance(0.7);   // 5 s after the tick, then the 0.4 s fade
    EXPECT_TRUE(screen->undoViewContainer()->isHidden());
}

TEST_F(ListScreen, ASecondTapInsideTheFifthOfASecondTakesTheTickBack)
{
    const QUuid list = addList(QStringLiteral("L"));
    const QUuid task = addTask({.name = "t", .listId = list});
    openList(list);
    tapCheck(0, 0);
    // The second tap falls at 0.1 s, before the write is due, so the pending tick is dropped and
    // neither the store nor the counter changes.
    advance(0.1);
    tapCheck(0, 0);
    advance(1.0);
    EXPECT_FALSE(readTask(task)->isDone);
    EXPECT_EQ(completedCount(), 0);
    EXPECT_FALSE(bannerVisible());
}

TEST_F(ListScreen, UndoOfARepeatingTaskTakesBackItsOccurrenceAndASecondUndoDoesNothing)
{
    const QUuid list = addList(QStringLiteral("L"));
    const auto due = local(2026, 6, 15, 9, 0);
    // The weekly period makes the tick add a second task for the next date, and that is what undo
    // has to remove again.
    const QUuid task = addTask({.name = "weekly", .due = due, .reminder = due, .period = QStringLiteral("kWeekly"), .listId = list});
    openList(list);

    tapCheck(0, 0);
    advance(0.3);
    EXPECT_TRUE(readTask(task)->isDone);
    EXPECT_EQ(taskCount(), 2);   // the next occurrence, a week later

    // Three seconds after the tap in total, so the banner is still up and its button can be
    // pressed.
    advance(2.7);
    tapUndo();
    settle();
    EXPECT_FALSE(bannerVisible());
    const auto restored = readTask(task);
    EXPECT_FALSE(restored->isDone);
    // The period must survive the round trip, or the restored task would no longer repeat.
    EXPECT_EQ(restored->repeatPeriod, QStringLiteral("kWeekly"));
    EXPECT_EQ(taskCount(), 1);
    EXPECT_EQ(completedCount(), 1);   // the tick still counts

    // The banner is gone by now, so the interactor is called directly. With nothing left to undo,
    // it must not delete or change another task.
    screen->interactor->undoAction();
    settle();
    EXPECT_FALSE(readTask(task)->isDone);
    EXPECT_EQ(taskCount(), 1);
}

TEST_F(ListScreen, UndoActsOnTheTaskWhoseTickShowedTheBannerNotOnALaterUntick)
{
    const QUuid list = addList(QStringLiteral("L"));
    const QUuid a = addTask({.name = "a", .listId = list, .order = local(2026, 6, 1)});
    // Task b starts in the done section. Ticking a leaves no open task, so the done section moves
    // up to index 0 and holds both rows.
    const QUuid b = addTask({.name = "b", .listId = list, .isDone = true, .order = local(2026, 6, 2)});
    openList(list);
    tapCheck(0, 0);   // tick a
    advance(0.3);
    ASSERT_EQ(rows(0), QStringList({"a", "b"}));   // both done now
    tapCheck(0, 1);   // untick b
    // Unlike a tick, an untick is saved without moving the clock.
    settle();
    EXPECT_FALSE(readTask(b)->isDone);
    // The banner still belongs to the tick of a. Had the untick of b replaced it, undo would tick
    // b again and leave a done.
    tapUndo();
    settle();
    EXPECT_FALSE(readTask(a)->isDone);
    EXPECT_FALSE(readTask(b)->isDone);
}

TEST_F(ListScreen, TheTickThatMakesFiveAsksForAReviewTwoSecondsLaterOnce)
{
    const QUuid list = addList(QStringLiteral("L"));
    for (const char *name : {"a", "b", "c"})
        addTask({.name = name, .listId = list});
    // One below the threshold, and set before the tap, so the first tick takes the counter from 4
    // to 5.
    setCompletedCount(4);
    openList(list);

    tapCheck(0, 0);
    advance(0.3);
    EXPECT_EQ(completedCount(), 5);
    // The two seconds run from the write at 0.2 s, not from the tap. At 2.1 s nothing may have
    // been asked yet, and at 2.3 s the prompt is there.
    advance(1.8);
    EXPECT_EQ(reviews->count(), 0u);
    advance(0.2);
    EXPECT_EQ(reviews->count(), 1u);

    // The ticked row has left section 0, so the same position now holds another open task.
    tapCheck(0, 0);   // the sixth
    advance(3.0);
    EXPECT_EQ(completedCount(), 6);
    EXPECT_EQ(reviews->count(), 1u);
}

// The counter before the tick, and whether that tick should ask for a review.
struct CounterCase {
    qint64 before;
    bool prompts;
};

class CompletedCounter : public ListScreen, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CompletedCounter, OnlyTheTickThatReachesExactlyFivePrompts)
{
    const QUuid list = addList(QStringLiteral("L"));
    addTask({.name = "t", .listId = list});
    setCompletedCount(GetParam().before);
    openList(list);
    tapCheck(0, 0);
    // Longer than the 2.2 s that the delayed write and the prompt need together, so a missing
    // prompt is not just a late one.
    advance(2.5);
    EXPECT_EQ(completedCount(), GetParam().before + 1);
    EXPECT_EQ(reviews->count(), GetParam().prompts ? 1u : 0u);
}

// Covers both sides of the threshold: 4 becomes 5 and prompts, while 3 becomes 4, 5 becomes 6 and
// 6 becomes 7 without a prompt.
INSTANTIATE_TEST_SUITE_P(ListScreen, CompletedCounter,
                         ::testing::Values(CounterCase{3, false}, CounterCase{4, true}, CounterCase{5, false},
                                           CounterCase{6, false}));

// ---------------------------------------------------------------- dragging

TEST_F(ListScreen, ADragStoresTheDraggedOrderAndManualAscendingWhichSurvivesReopening)
{
    // Starts from title descending, so both the sort type and the direction have to change when a
    // row is dropped.
    const QUuid list = addList(QStringLiteral("L"), false, rawValue(SortType::title), false);
    for (const char *name : {"a", "b", "c"})
        addTask({.name = name, .listId = list});
    addTask({.name = "done", .listId = list, .isDone = true});
    openList(list);
    ASSERT_EQ(rows(0), QStringList({"c", "b", "a"}));

    // A row never leaves its section.
    EXPECT_EQ(screen->targetIndexPathForMoveFromRowAt(*screen->tableView(), kit::IndexPath::forRow(0, 0),
                                                      kit::IndexPath::forRow(0, 1)),
              kit::IndexPath::forRow(0, 0));
    // Takes row 2, which is a, to the top: c, b, a becomes a, c, b. No title order gives this, so
    // the result must come from the saved manual order.
    screen->moveRowAt(*screen->tableView(), kit::IndexPath::forRow(2, 0), kit::IndexPath::forRow(0, 0));
    settle();
    EXPECT_FALSE(screen->isReorderingCells);
    EXPECT_EQ(rows(0), QStringList({"a", "c", "b"}));
    EXPECT_EQ(storedSort(list), std::make_pair(qint16(rawValue(SortType::manual)), true));

    // Dropping the screen and building a new one rules out that the order lived only in the old
    // screen's memory.
    closeScreen();
    settle();
    openList(list);
    EXPECT_EQ(rows(0), QStringList({"a", "c", "b"}));
    EXPECT_EQ(rows(1), QStringList({"done"}));
}

// In a list already in manual ascending order, a drop gives the moved task a value between its
// new neighbours and leaves every other task's as it was.
TEST_F(ListScreen, ADropInAManualListWritesOnlyTheMovedTaskBetweenItsNeighbours)
{
    const QUuid list = addList(QStringLiteral("L"));
    std::vector<QUuid> ids;
    int minute = 0;
    // The order values are one minute apart, from 9:00 for a to 9:03 for d, so there is room
    // between any two neighbours.
    for (const char *name : {"a", "b", "c", "d"})
        ids.push_back(addTask({.name = name, .listId = list, .order = local(2026, 6, 15, 9, minute++)}));
    openList(list);
    ASSERT_EQ(rows(0), QStringList({"a", "b", "c", "d"}));
    std::vector<foundation::Date> before;
    for (const QUuid &id : ids)
        before.push_back(readTask(id)->displayOrderDate);

    // Moves d from row 3 to row 1, so its value must fall between a at 9:00 and b at 9:01.
    screen->moveRowAt(*screen->tableView(), kit::IndexPath::forRow(3, 0), kit::IndexPath::forRow(1, 0));
    settle();
    EXPECT_FALSE(screen->isReorderingCells);
    EXPECT_EQ(rows(0), QStringList({"a", "d", "b", "c"}));
    // The first three tasks keep their exact dates. The index is printed on failure to show which
    // one was rewritten.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readTask(ids[std::size_t(i)])->displayOrderDate, before[std::size_t(i)]) << i;
    const foundation::Date moved = readTask(ids[3])->displayOrderDate;
    EXPECT_LT(before[0], moved);
    EXPECT_LT(moved, before[1]);

    // To the end: after the last one.
    screen->moveRowAt(*screen->tableView(), kit::IndexPath::forRow(0, 0), kit::IndexPath::forRow(3, 0));
    settle();
    EXPECT_EQ(rows(0), QStringList({"d", "b", "c", "a"}));
    EXPECT_LT(before[2], readTask(ids[0])->displayOrderDate);
    EXPECT_EQ(readTask(ids[3])->displayOrderDate, moved);
}

// ---------------------------------------------------------------- hover buttons

TEST_F(ListScreen, DateBellAndRepeatDoNothingOnADoneTaskWhileNotesFlagAndDeleteAct)
{
    const QUuid list = addList(QStringLiteral("L"));
    const QUuid done = addTask({.name = "done", .priority = 9, .listId = list, .isDone = true});
    openList(list);
    CheckCell *row = cell(0, 0);
    ASSERT_TRUE(row);
    const auto press = [](kit::Button *button) { button->sendActions(kit::ControlEvent::touchUpInside); };
    // No pointer hovers over the row in a test, so the strip is made by hand before its buttons
    // are used.
    row->makeHoverStrip();
    press(row->hoverCalendarButton);
    press(row->hoverLocalNotificationButton);
    press(row->hoverRepeatButton);
    // Settles before checking, so that a transition started late would still be caught.
    settle();
    EXPECT_TRUE(transitionHandler->transitions.empty());

    press(row->hoverFlagButton);
    const auto priority = transitionHandler->onlyPresented<PriorityPreviewModuleInput>(QStringLiteral("priorityPreview"));
    ASSERT_TRUE(priority);
    EXPECT_EQ(priority->selectedPriority, PriorityType::none);   // a stored 9 reads as none
    EXPECT_FALSE(priority->transitioningDelegate);                 // the desktop is the pad idiom

    press(row->hoverDeleteButton);
    settle();
    // The delete button removes the task from the store without a confirmation step in between.
    EXPECT_FALSE(readTask(done));
    advance(0.35);
    EXPECT_FALSE(screen->illustrationViewContainer()->isHidden());
}

// ---------------------------------------------------------------- the URL

struct UrlCase {
    const char *name;
    QString url;
    bool opens;
};

// GoogleTest finds this overload by argument lookup, so it must stay in the namespace of UrlCase.
// Reports then show the case name.
void PrintTo(const UrlCase &c, std::ostream *os) { *os << c.name; }

class ListUrl : public ::testing::TestWithParam<UrlCase> {};

// Compared as a parsed id and not as text, which is why the upper and lower case links can both
// match it.
const QUuid urlListId = QUuid::fromString(QStringLiteral("{6f1c2f5e-0d5b-4b0e-9a55-2f1d7f3b9c11}"));

TEST_P(ListUrl, OpensTheListOnlyWithAUsableFirstListId)
{
    ListNavigationHandler handler;
    const auto steps = handler.transitions({GetParam().url, {}});
    // A refused link gives no steps at all, not even the dismissal. Returning here keeps the reads
    // of steps[0] and steps[1] below within range.
    if (!GetParam().opens) {
        EXPECT_TRUE(steps.empty());
        return;
    }
    ASSERT_EQ(steps.size(), 2u);
    // What is on screen is dismissed first, without animation, and only then is the list shown.
    const auto *dismiss = std::get_if<TransitionType::DismissAll>(&steps[0].type);
    ASSERT_TRUE(dismiss);
    EXPECT_FALSE(dismiss->animated);
    const auto *showStep = std::get_if<TransitionType::Show>(&steps[1].type);
    ASSERT_TRUE(showStep);
    EXPECT_EQ(showStep->module.name, QStringLiteral("list"));
    const auto input = std::dynamic_pointer_cast<ListModuleInput>(showStep->input);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->listId, urlListId);
    EXPECT_EQ(input->listSettingsType, ListSettingsType::plain);
    EXPECT_FALSE(input->delegate);
}

// Only the first listId counts. With a valid id followed by abc the list opens; with abc first,
// the valid second one is not tried.
INSTANTIATE_TEST_SUITE_P(
    ListScreen, ListUrl,
    ::testing::Values(UrlCase{"no query", "quillory://list", false}, UrlCase{"no listId", "quillory://list?id=1", false},
                      UrlCase{"empty value", "quillory://list?listId=", false},
                      UrlCase{"not a uuid", "quillory://list?listId=abc", false},
                      UrlCase{"upper case", "quillory://list?listId=6F1C2F5E-0D5B-4B0E-9A55-2F1D7F3B9C11", true},
                      UrlCase{"lower case", "quillory://list?listId=6f1c2f5e-0d5b-4b0e-9a55-2f1d7f3b9c11", true},
                      UrlCase{"first of two", "quillory://list?listId=6F1C2F5E-0D5B-4B0E-9A55-2F1D7F3B9C11&listId=abc", true},
                      UrlCase{"bad first of two", "quillory://list?listId=abc&listId=6F1C2F5E-0D5B-4B0E-9A55-2F1D7F3B9C11", false}));

TEST(ListUrlDelegate, TheHomeScreenBecomesTheDelegateOnlyWhenItCanHearBoth)
{
    ListNavigationHandler handler;
    const QString url = QStringLiteral("quillory://list?listId=6F1C2F5E-0D5B-4B0E-9A55-2F1D7F3B9C11");
    const auto owner = std::make_shared<RecordingOwner>();
    // The owner is passed under its delegate interface type, and the same object must arrive in
    // the module input.
    auto steps = handler.transitions({url, std::shared_ptr<ListViewControllerDelegate>(owner)});
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<ListModuleInput>(std::get<TransitionType::Show>(steps[1].type).input)->delegate, owner);
    // A sender of an unrelated type does not stop the list from opening; the input just has no
    // delegate.
    steps = handler.transitions({url, std::make_shared<int>(3)});
    EXPECT_FALSE(std::dynamic_pointer_cast<ListModuleInput>(std::get<TransitionType::Show>(steps[1].type).input)->delegate);
}

// ---------------------------------------------------------------- pictures

TEST_F(ListScreen, PicturesInLightAndDark)
{
    const QUuid list = addList(QStringLiteral("Groceries"));
    store->updateList(list, {.color = QStringLiteral("p0color2"), .icon = QStringLiteral("shopping-cart")});
    const auto due = local(2026, 6, 16, 18, 0);
    addTask({.name = "Oat milk", .note = QStringLiteral("two cartons"), .due = due, .listId = list});
    addTask({.name = "Bread", .priority = 3, .listId = list});
    addTask({.name = "Apples", .due = due, .period = QStringLiteral("kWeekly"), .listId = list});
    addTask({.name = "Coffee beans", .listId = list, .isDone = true});
    for (const auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark}) {
        // The style is captured by value, so the provider stays valid after this turn of the loop.
        // It is set before the screen is built.
        kit::SystemAppearance::shared().setStyleProvider([style] { return style; });
        openList(list);
        // The window gets its content in openList, so the override can only follow it.
        window->setOverrideUserInterfaceStyle(style);
        tapCheck(0, 1);
        advance(0.5);
        grab(style == kit::UserInterfaceStyle::light ? QStringLiteral("list-light") : QStringLiteral("list-dark"));
        // Takes the tick back, so the dark picture starts from the same tasks as the light one.
        tapUndo();
        settle();
        closeScreen();
        settle();
    }
}

}  // namespace

// What the user sees, not the flag: the picture fills the rows' place once it has faded in,
// for a user list and for the Inbox alike.
TEST_F(ListScreen, AnEmptyListOrInboxShowsItsPictureWhereTheRowsWouldBe)
{
    // Takes the common screen type, so one set of checks serves both the list and the inbox.
    auto expectPictureShown = [&](TaskListScreen &shown) {
        advance(1.0);
        shown.view()->layoutIfNeeded();
        kit::View *container = &*shown.illustrationViewContainer();
        kit::View *picture = &*shown.illustrationView();
        EXPECT_TRUE(container->isVisible());
        // Being visible is not enough: a container caught in mid-fade would be visible with an
        // alpha below 1.
        EXPECT_DOUBLE_EQ(container->alpha(), 1.0);
        EXPECT_EQ(container->geometry(), shown.tableView()->geometry());
        EXPECT_TRUE(picture->isVisible());
        EXPECT_TRUE(container->rect().contains(picture->geometry()));
        EXPECT_GT(picture->height(), 0);
    };
    openList(addList(QStringLiteral("L")));
    expectPictureShown(*screen);
    // Opening the inbox replaces the list in the fixture's window, with no closing step between.
    auto inbox = openInbox();
    expectPictureShown(*inbox);
}
