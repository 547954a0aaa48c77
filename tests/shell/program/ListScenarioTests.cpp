/*
 * Two tests drive the program through the life of a user list: one deletes a list that holds tasks
 * and reminders, the other creates a list from Home and renames it. They act by clicking Home's
 * entries and the controls of the sheets that open, then move the virtual clock on so the effects
 * can arrive. Between them they compare the store, the pending reminders, Home's titles and
 * counts, and the screen in the second column. ASSERT guards the starting state and the pointers
 * that later lines use; EXPECT lets the remaining checks run after a failure.
 */
#include "ProgramTest.h"

#include "modules/home/home/HomeViewController.h"
#include "modules/settings/listSettings/ListSettingsViewController.h"
#include "modules/settings/newList/NewListViewController.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"
#include "store/model/List.h"
#include "ui/cells/listsettings/ChangeTitleCell.h"
#include "modules/tasklists/list/ListViewController.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/Uuid.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/lists/CollectionView.h"
#include "shell/core/StateRestorationService.h"

namespace programtests {
namespace {

class ListScenario : public ProgramTest {};

TEST_F(ListScenario, DeletingAListTakesItsTasksAndRemindersAndHomeShowsTodayInstead)
{
    // The seeds are chosen so that every count changes by a known amount. Today starts at 2
    // because "Renew passport" and "Report" are due on 15 June, while "Book tickets" and "Milk"
    // have a reminder but no due date. Trips also starts at 2, with the passport and the tickets.
    // Deleting Trips therefore takes one task from Today and two of the four pending reminders.
    const QUuid trips = addList(QStringLiteral("Trips"));
    const QUuid work = addList(QStringLiteral("Work"));
    const QUuid passport = addTaskWithReminder({.name = "Renew passport", .due = local(2026, 6, 15, 17, 0),
                                                .reminder = local(2026, 6, 15, 16, 0), .listId = trips});
    const QUuid tickets = addTaskWithReminder({.name = "Book tickets", .reminder = local(2026, 6, 16, 9, 0), .listId = trips});
    const QUuid report = addTaskWithReminder({.name = "Report", .due = local(2026, 6, 15, 11, 0),
                                              .reminder = local(2026, 6, 15, 10, 0), .listId = work});
    // Belongs to no list, so it shows that the deletion leaves tasks outside the list alone.
    const QUuid milk = addTaskWithReminder({.name = "Milk", .reminder = local(2026, 6, 15, 12, 0)});
    launch();
    ASSERT_EQ(pendingIdentifiers().size(), 4);
    ASSERT_EQ(homeTitles(1), (QStringList{"Trips", "Work", foundation::localized(QStringLiteral("kNewList"))}));
    ASSERT_EQ(homeCount(0, 0), QStringLiteral("2"));
    ASSERT_EQ(homeCount(1, 0), QStringLiteral("2"));

    // Section 1 holds the user's lists, so item 0 is Trips. The list has to be open when it is
    // deleted, or the later check that Today replaces it would prove nothing.
    clickHomeItem(1, 0);
    const auto list = std::dynamic_pointer_cast<ListViewController>(detail());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(rowTitles(*list->tableView(), 0).size(), 2);
    click(list->dotsButtonRegular());
    const auto settings = find<ListSettingsViewController>();
    ASSERT_NE(settings, nullptr);
    click(settings->removeListButton);
    const auto alert = find<kit::AlertController>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTitle(), foundation::localized(QStringLiteral("kDeleteAlert")));
    // Finds the button by its localized title, so the test does not depend on the order of the
    // alert's actions. The optional keeps "not found" apart from a match at index 0.
    std::optional<std::size_t> remove;
    for (std::size_t i = 0; i < alert->actions().size(); ++i)
        if (alert->actions()[i]->title() == foundation::localized(QStringLiteral("kDelete")))
            remove = i;
    ASSERT_TRUE(remove);
    alert->triggerAction(*remove);
    settle();
    advance(1);

    // The store: the list and its tasks are gone, the others stay.
    EXPECT_FALSE(readTask(passport));
    EXPECT_FALSE(readTask(tickets));
    EXPECT_TRUE(readTask(report));
    EXPECT_TRUE(readTask(milk));
    // The centre: only the reminders of the tasks that stay.
    QStringList pending = pendingIdentifiers();
    // Both sides are sorted because the order in which the centre holds its requests is not under
    // test.
    pending.sort();
    QStringList expected{foundation::uuidString(report), foundation::uuidString(milk)};
    expected.sort();
    EXPECT_EQ(pending, expected);

    // The screens: no sheet, Home without the list and with Today's new count, Today beside it.
    EXPECT_EQ(split()->presentedViewController(), nullptr);
    EXPECT_EQ(homeTitles(1), (QStringList{"Work", foundation::localized(QStringLiteral("kNewList"))}));
    EXPECT_EQ(homeCount(0, 0), QStringLiteral("1"));
    // Item 0 of section 1 is now Work, which moved up from item 1; its single task is "Report".
    EXPECT_EQ(homeCount(1, 0), QStringLiteral("1"));
    const auto today = std::dynamic_pointer_cast<TodayListViewController>(detail());
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(rowTitles(*today->tableView(), 1), QStringList{"Report"});
    EXPECT_EQ(home()->collectionView->indexPathsForSelectedItems(), std::vector<kit::IndexPath>{kit::IndexPath::forItem(0, 0)})
        << "Home marks Today, not the list that took the deleted one's place";
    // The next start opens Today, not the deleted list.
    EXPECT_EQ(StateRestorationService::userStateSettings(root_.stateRestorationService()->restorationState()),
              (UserStateSettings{std::nullopt, ListSettingsType::today}));
}

TEST_F(ListScenario, AListMadeFromHomeIsOpenedRenamedAndShownUnderItsNewNameEverywhere)
{
    launch();
    const QString newList = foundation::localized(QStringLiteral("kNewList"));
    // With no lists yet, the add-list entry is item 0 of section 1, so the click below opens the
    // form for a new list. Once "Groceries" exists it takes item 0 and the entry moves to item 1,
    // which is why the same click later opens the list.
    ASSERT_EQ(homeTitles(1), QStringList{newList});
    clickHomeItem(1, 0);
    const auto create = find<NewListViewController>();
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(create->textView->typeText(QStringLiteral("Groceries")));
    // Return creates the list instead of going into the name.
    EXPECT_FALSE(create->textView->typeText(QStringLiteral("\n")));
    advance(0.5);
    EXPECT_EQ(find<NewListViewController>(), nullptr);
    EXPECT_EQ(homeTitles(1), (QStringList{"Groceries", newList}));
    ASSERT_EQ(store()->getLists().size(), 1u);
    // The id is taken before the rename, so the lookup further down finds the same list whatever
    // its name is by then.
    const QUuid id = store()->getLists().front()->listId();

    clickHomeItem(1, 0);
    const auto list = std::dynamic_pointer_cast<ListViewController>(detail());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->navbarTitleLabel()->text(), QStringLiteral("Groceries"));

    // Renamed in its settings: the store, Home and the open list follow.
    click(list->dotsButtonRegular());
    const auto settings = find<ListSettingsViewController>();
    ASSERT_NE(settings, nullptr);
    auto *name = settings->view()->findChild<ChangeTitleCell *>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->textField->text(), QStringLiteral("Groceries"));
    // Selecting the whole text makes the typed "Food" replace "Groceries" instead of being added
    // to it.
    name->textField->becomeFirstResponder();
    name->textField->selectAll();
    ASSERT_TRUE(name->textField->typeText(QStringLiteral("Food")));
    click(settings->saveButton);
    advance(0.5);
    // Read while the sheet is still open, which shows that the save button stores the name and
    // that closing the sheet is not what does it.
    EXPECT_EQ(store()->getList(id)->name(), QStringLiteral("Food"));
    click(settings->closeButton);
    advance(0.5);
    EXPECT_EQ(find<ListSettingsViewController>(), nullptr);
    EXPECT_EQ(homeTitles(1), (QStringList{"Food", newList}));
    // This is the controller found before the rename, so its title has to change in place; a newly
    // opened screen would not satisfy the check.
    EXPECT_EQ(list->navbarTitleLabel()->text(), QStringLiteral("Food"));
}

}  // namespace
}  // namespace programtests
