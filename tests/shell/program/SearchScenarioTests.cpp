/*
 * Runs Home's search inside the whole program. Tasks go into the store before launch, keys are
 * typed into the search field, and the results are then changed either in the calendar preview
 * opened from a row's hover button or in the editor opened by a click on the row. Each change is
 * checked both in the store and on the screen. The helpers look up the search bar and the result
 * rows afresh on each call, because an edit or a date change can alter the list.
 */
#include "ProgramTest.h"

#include "modules/calendar/calendarPreview/CalendarPreviewViewController.h"
#include "modules/editor/newTask/NewTaskViewController.h"
#include "modules/home/home/HomeViewController.h"
#include "modules/home/search/SearchViewController.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "platform/calendarview/MonthGridView.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/controls/GestureRecognizer.h"
#include "platform/kit/controls/SearchBar.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"
#include "ui/cells/home/SearchView.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/taskrow/TitleTextView.h"

#include <QLineEdit>
#include <QTest>

namespace programtests {
namespace {

class SearchScenario : public ProgramTest {
protected:
    // The bar sits in the header of the first section of Home's collection view. A missing header,
    // or one of another type, gives null through the cast, so callers check before they type.
    kit::SearchBar *searchBar() const
    {
        auto *header = dynamic_cast<SearchView *>(home()->collectionView->supplementaryView(
            kit::CollectionView::elementKindSectionHeader, kit::IndexPath::forItem(0, 0)));
        return header ? header->searchBar.data() : nullptr;
    }
    // A click into Home's search field, then the keys.
    void type(const QString &text)
    {
        auto *bar = searchBar();
        ASSERT_NE(bar, nullptr);
        // Focus is taken only when the field does not have it yet, so a second call types on in
        // the same search.
        if (!bar->isFirstResponder())
            bar->becomeFirstResponder();
        QTest::keyClicks(bar->searchTextField()->lineEdit(), text);
        settle();
    }
    // Compares whole titles, so "Dentist" does not find the row "Dentist forms"; the first match
    // wins and null means no such result. Call it only while the search has its screen, whose
    // table it reads.
    CheckCell *resultRow(const QString &title) const
    {
        auto &table = *home()->search().screen->tableView;
        for (int s = 0; s < table.numberOfSections(); ++s)
            for (int r = 0; r < table.numberOfRowsInSection(s); ++r)
                if (auto *cell = rowCell(table, s, r); cell && cell->titleTextView->text() == title)
                    return cell;
        return nullptr;
    }
    // The pointer rests on the result, then its calendar button is clicked.
    std::shared_ptr<CalendarPreviewViewController> openPreview(const QString &title)
    {
        CheckCell *row = resultRow(title);
        // ASSERT_NE cannot be used in a function that returns a value. The failure is recorded
        // here and null goes back to the caller, which stops the test with its own assertion.
        EXPECT_NE(row, nullptr) << title.toStdString();
        if (!row)
            return nullptr;
        // The hover is handed straight to the row, and the button must have come out of hiding
        // before it is clicked.
        row->hovering(kit::GestureRecognizer::State::began);
        EXPECT_FALSE(row->hoverCalendarButton->isHidden());
        click(row->hoverCalendarButton);
        return find<CalendarPreviewViewController>();
    }
    // Sorts a copy, so the comparisons hold whatever order the rows are shown in.
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }
};

// One task moves into today and another out of it, so Today goes from two tasks to three and back
// to two, with a different pair at the end.
TEST_F(SearchScenario, ASearchResultRescheduledInTheCalendarPreviewMovesInTheStoreAndOnToday)
{
    const QUuid health = addList(QStringLiteral("Health"));
    const QUuid forms = addTask({.name = "Dentist forms", .due = local(2026, 6, 20, 9, 0), .listId = health});
    const QUuid visit = addTask({.name = "Dentist", .due = local(2026, 6, 15, 15, 0)});
    addTask({.name = "Groceries", .due = local(2026, 6, 15, 18, 0)});
    launch();
    const auto today = std::dynamic_pointer_cast<TodayListViewController>(detail());
    ASSERT_NE(today, nullptr);
    ASSERT_EQ(sorted(rowTitles(*today->tableView(), 1)), (QStringList{"Dentist", "Groceries"}));

    type(QStringLiteral("dent"));
    const auto search = home()->search().screen;
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(detail(), search) << "the results take the second column";

    // "Dentist forms" is moved from the 20th to today.
    auto preview = openPreview(QStringLiteral("Dentist forms"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->calendarView->selectedDate(), local(2026, 6, 20));
    clickDay(*preview->calendarView, local(2026, 6, 15));
    advance(0.5);
    EXPECT_EQ(find<CalendarPreviewViewController>(), nullptr) << "the preview closes after the pick";
    ASSERT_TRUE(readTask(forms)->reminderDate);
    // Only the day is compared: startOfDay drops the time of day that the task carries after the
    // pick.
    EXPECT_EQ(AppCalendar::current().startOfDay(*readTask(forms)->reminderDate), local(2026, 6, 15));
    // Dentist and Groceries were due today already; Dentist forms makes three.
    EXPECT_EQ(homeCount(0, 0), QStringLiteral("3"));

    // "Dentist" is moved from today to Wednesday.
    preview = openPreview(QStringLiteral("Dentist"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->calendarView->selectedDate(), local(2026, 6, 15));
    clickDay(*preview->calendarView, local(2026, 6, 17));
    advance(0.5);
    ASSERT_TRUE(readTask(visit)->reminderDate);
    EXPECT_EQ(AppCalendar::current().startOfDay(*readTask(visit)->reminderDate), local(2026, 6, 17));
    EXPECT_EQ(homeCount(0, 0), QStringLiteral("2"));
    // The search goes by "dent" in the title, which a new date leaves as it was.
    EXPECT_NE(resultRow(QStringLiteral("Dentist")), nullptr) << "still a result";

    // Leaving the search, then Today: the moved tasks are where they now belong.
    searchBar()->setShowsCancelButton(true);
    click(searchBar()->cancelButton());
    advance(0.5);
    EXPECT_FALSE(home()->search().isActive());
    clickHomeItem(0, 0);
    const auto shown = std::dynamic_pointer_cast<TodayListViewController>(detail());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(sorted(rowTitles(*shown->tableView(), 1)), (QStringList{"Dentist forms", "Groceries"}));
}

TEST_F(SearchScenario, AResultEditedFromTheSearchIsShownAsSavedAndLeavesWhenItNoLongerMatches)
{
    addTask({.name = "Dentist", .due = local(2026, 6, 15, 15, 0)});
    addTask({.name = "Dentist forms", .due = local(2026, 6, 20, 9, 0)});
    launch();
    type(QStringLiteral("dent"));
    ASSERT_NE(resultRow(QStringLiteral("Dentist")), nullptr);

    // A click on the result opens it in the editor; it is renamed there.
    auto &table = *home()->search().screen->tableView;
    std::optional<kit::IndexPath> path;
    for (int s = 0; s < table.numberOfSections(); ++s)
        for (int r = 0; r < table.numberOfRowsInSection(s); ++r)
            if (rowCell(table, s, r)->titleTextView->text() == QStringLiteral("Dentist"))
                path = kit::IndexPath{s, r};
    ASSERT_TRUE(path);
    clickRow(table, path->section, path->row);
    const auto editor = find<NewTaskViewController>();
    ASSERT_NE(editor, nullptr);
    // The whole old title is selected so that the typed text replaces it instead of being added to
    // it.
    editor->textView->setSelectedRange({0, int(editor->textView->text().size())});
    // "Orthodontist" contains "dont" but not "dent", so once saved it must drop out of the
    // results, while "Dentist forms" stays.
    ASSERT_TRUE(editor->textView->typeText(QStringLiteral("Orthodontist")));
    EXPECT_NE(resultRow(QStringLiteral("Dentist")), nullptr) << "nothing changes before Save";
    click(editor->createButton);
    advance(0.5);
    EXPECT_EQ(find<NewTaskViewController>(), nullptr);

    EXPECT_EQ(resultRow(QStringLiteral("Dentist")), nullptr);
    EXPECT_EQ(resultRow(QStringLiteral("Orthodontist")), nullptr) << "it no longer matches";
    EXPECT_NE(resultRow(QStringLiteral("Dentist forms")), nullptr);
    // The store must still hold two tasks: the rename changed the existing one and did not add a
    // third.
    QStringList names;
    for (const auto &t : allTasks())
        names << t.name.value_or(QString());
    names.sort();
    EXPECT_EQ(names, (QStringList{"Dentist forms", "Orthodontist"}));
}

}  // namespace
}  // namespace programtests
