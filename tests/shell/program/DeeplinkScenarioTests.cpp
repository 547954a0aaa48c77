/*
 * Checks what a quillory URL does when it arrives while an editor is open, at window connection,
 * or after a window has gone. An editor with typed text holds the URL back until it is saved or
 * closed, whereas an untouched editor is dismissed at once. The tests type into the editor, open
 * the URL, and look at the detail screen both before and after the editor goes. They also follow
 * the restoration state, which remembers the open list and gives way to a URL.
 */
#include "ProgramTest.h"

#include "modules/editor/newTask/NewTaskViewController.h"
#include "modules/home/home/HomeViewController.h"
#include "modules/tasklists/inboxList/InboxListViewController.h"
#include "modules/tasklists/list/ListViewController.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "platform/foundation/Uuid.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/text/TextView.h"
#include "shell/core/StateRestorationService.h"

namespace programtests {
namespace {

class DeeplinkScenario : public ProgramTest {
protected:
    // Opens the editor with Today's create button.
    std::shared_ptr<NewTaskViewController> openEditorFromToday()
    {
        const auto today = std::dynamic_pointer_cast<TodayListViewController>(detail());
        // EXPECT is used with a return by hand, because gtest's ASSERT macros return nothing and
        // cannot be used in a function that returns a value.
        EXPECT_NE(today, nullptr);
        if (!today)
            return nullptr;
        click(today->createButton());
        // The result is null when no editor came up, so callers assert on it before use.
        return find<NewTaskViewController>();
    }
};

TEST_F(DeeplinkScenario, AURLWaitsForAnEditorWithUnsavedEditsAndOpensOnceItIsSaved)
{
    launch();
    const auto editor = openEditorFromToday();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->textView->typeText(QStringLiteral("Half-written")));

    openURL(QStringLiteral("quillory://inboxList"));
    advance(1);
    // The same object must still be there, which rules out an editor that was closed and replaced.
    EXPECT_EQ(find<NewTaskViewController>(), editor) << "the edits are not thrown away";
    EXPECT_NE(std::dynamic_pointer_cast<TodayListViewController>(detail()), nullptr);
    EXPECT_EQ(editor->textView->text(), QStringLiteral("Half-written"));

    click(editor->createButton);
    advance(1);
    EXPECT_EQ(find<NewTaskViewController>(), nullptr);
    const auto tasks = allTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks.front().name, QStringLiteral("Half-written"));
    // Then the URL goes where it leads.
    const auto inbox = std::dynamic_pointer_cast<InboxListViewController>(detail());
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(rowTitles(*inbox->tableView(), 0), QStringList{"Half-written"}) << "saved from Today, so due today and in the Inbox";
}

// Counterpart of the saving case: closing also releases the waiting URL, but leaves no task
// behind. The URL carries a list id, so the target of the wait has to survive along with it.
TEST_F(DeeplinkScenario, AURLWaitingForAnEditorOpensOnceItIsClosedWithoutSaving)
{
    const QUuid errands = addList(QStringLiteral("Errands"));
    launch();
    const auto editor = openEditorFromToday();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->textView->typeText(QStringLiteral("Not this")));
    openURL(QStringLiteral("quillory://list?listId=") + foundation::uuidString(errands));
    advance(1);
    ASSERT_EQ(find<NewTaskViewController>(), editor);

    closeSheet(editor);
    advance(1);
    EXPECT_EQ(find<NewTaskViewController>(), nullptr);
    EXPECT_TRUE(allTasks().empty());
    const auto list = std::dynamic_pointer_cast<ListViewController>(detail());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->navbarTitleLabel()->text(), QStringLiteral("Errands"));
}

TEST_F(DeeplinkScenario, WithoutEditsTheEditorIsDismissedAndTheURLOpensAtOnce)
{
    const QUuid errands = addList(QStringLiteral("Errands"));
    addTask({.name = "Stamps", .listId = errands});
    launch();
    clickHomeItem(0, 1);
    ASSERT_NE(std::dynamic_pointer_cast<InboxListViewController>(detail()), nullptr);
    // Sets up the later check: there must be a remembered Inbox for the URL to replace.
    ASSERT_TRUE(root_.stateRestorationService()->restorationState()) << "the open Inbox is remembered";
    // The helper needs Today on the detail side, so the test goes back there from the Inbox.
    clickHomeItem(0, 0);
    ASSERT_NE(openEditorFromToday(), nullptr);

    // The id is sent in lower case, so the lookup must not depend on the case of its letters.
    openURL(QStringLiteral("quillory://list?listId=") + foundation::uuidString(errands).toLower());
    advance(1);
    EXPECT_EQ(find<NewTaskViewController>(), nullptr);
    // Nothing at all may remain presented over the split view, not merely no editor.
    EXPECT_EQ(split()->presentedViewController(), nullptr);
    const auto list = std::dynamic_pointer_cast<ListViewController>(detail());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowTitles(*list->tableView(), 0), QStringList{"Stamps"});
    EXPECT_EQ(allTasks().size(), 1u);
    // The URL forgot the Inbox; the list it opened is remembered in its place.
    EXPECT_EQ(StateRestorationService::userStateSettings(root_.stateRestorationService()->restorationState()),
              (UserStateSettings{errands, ListSettingsType::plain}));
}

TEST_F(DeeplinkScenario, ANewTaskURLWaitingForAnEditedEditorOpensOneFreshEditorOverToday)
{
    addList(QStringLiteral("Errands"));
    launch();
    clickHomeItem(1, 0);
    const auto list = std::dynamic_pointer_cast<ListViewController>(detail());
    ASSERT_NE(list, nullptr);
    // The editor is opened from a list here, so the move to Today can be told apart from staying
    // where the user was.
    click(list->createButton());
    const auto edited = find<NewTaskViewController>();
    ASSERT_NE(edited, nullptr);
    ASSERT_TRUE(edited->textView->typeText(QStringLiteral("Keep me")));

    openURL(QStringLiteral("quillory://todayList?newTask"));
    advance(1);
    EXPECT_EQ(find<NewTaskViewController>(), edited) << "no second editor over the edited one";
    // The detail screen waits too: neither half of the URL, Today or the new editor, takes effect
    // early.
    EXPECT_EQ(detail(), list);

    click(edited->createButton);
    advance(1);
    const auto tasks = allTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks.front().name, QStringLiteral("Keep me"));
    // Then Today, and a fresh editor over it.
    EXPECT_NE(std::dynamic_pointer_cast<TodayListViewController>(detail()), nullptr);
    const auto fresh = find<NewTaskViewController>();
    ASSERT_NE(fresh, nullptr);
    // The test still holds the first editor through its pointer, so a new one cannot reuse the
    // address and the comparison is reliable.
    EXPECT_NE(fresh, edited);
    EXPECT_EQ(fresh->textView->text(), QString());
    closeSheet(fresh);
    advance(1);
    EXPECT_EQ(find<NewTaskViewController>(), nullptr);
    // Closing the fresh editor adds no task, so the saved one remains alone.
    EXPECT_EQ(allTasks().size(), 1u);
}

TEST_F(DeeplinkScenario, TheRememberedListReopensWithTheWindowUnlessAURLOpensIt)
{
    const QUuid errands = addList(QStringLiteral("Errands"));
    addTask({.name = "Stamps", .listId = errands});
    addTask({.name = "Milk"});
    // Saved before launch, because the state is read when the window first opens.
    root_.stateRestorationService()->saveRestorationState(QStringLiteral("list"), errands);
    launch();
    auto list = std::dynamic_pointer_cast<ListViewController>(detail());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowTitles(*list->tableView(), 0), QStringList{"Stamps"});
    // Item 0 of section 1 is Errands, the first of the user's lists on Home, so the reopened list
    // is also marked as selected.
    EXPECT_EQ(home()->collectionView->indexPathsForSelectedItems(), std::vector<kit::IndexPath>{kit::IndexPath::forItem(0, 1)});

    // The next window comes with a URL: it wins, and the remembered list is forgotten.
    reconnectScene({QStringLiteral("quillory://inboxList")});
    const auto inbox = std::dynamic_pointer_cast<InboxListViewController>(detail());
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(rowTitles(*inbox->tableView(), 0), QStringList{"Milk"});
    // An Inbox entry has no list id, so its first part is empty and the settings type alone
    // identifies it.
    EXPECT_EQ(StateRestorationService::userStateSettings(root_.stateRestorationService()->restorationState()),
              (UserStateSettings{std::nullopt, ListSettingsType::inbox}));
}

TEST_F(DeeplinkScenario, AWindowClosedOverAnEditedEditorHoldsBackNoURLOfTheNextWindow)
{
    launch();
    // A weak pointer is needed: an owning one would keep the editor alive after its window closed,
    // and the expiry check below would fail.
    const std::weak_ptr<NewTaskViewController> editor = openEditorFromToday();
    ASSERT_FALSE(editor.expired());
    ASSERT_TRUE(editor.lock()->textView->typeText(QStringLiteral("Lost with the window")));

    reconnectScene();
    EXPECT_TRUE(editor.expired()) << "the editor went with its window";
    EXPECT_TRUE(allTasks().empty());
    // If the lost editor's unsaved text still counted, this URL would wait and Today would remain
    // on the detail side.
    openURL(QStringLiteral("quillory://inboxList"));
    advance(1);
    EXPECT_NE(std::dynamic_pointer_cast<InboxListViewController>(detail()), nullptr);
}

}  // namespace
}  // namespace programtests
