#include "../support/CalendarFixture.h"

#include "modules/calendar/calendar/CalendarAssembly.h"
#include "modules/calendar/calendar/DateCell.h"
#include "shell/core/ErrorBuilder.h"
#include "modules/common/inputs/NewTaskModuleInput.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/application/Screen.h"
#include "store/model/Task.h"
#include "ui/taskrow/CheckCell.h"

#include <QApplication>
#include <QImage>

using calendartest::CalendarScreenTest;
using testsupport::TaskSeed;

namespace {
bool hasDot(DateCell *cell)
{
    return cell && !cell->indicatorView->isHidden();
}
}  // namespace

// Opening: screen events, title, dots for open and done tasks, the month grouped by day,
// the half-open month, and the first scroll to the first task due today or later.
TEST_F(CalendarScreenTest, OpensOnTheMonthWithDotsAndTheMonthsTasksByDay)
{
    for (int d = 1; d <= 12; ++d)
        addTask({.name = QStringLiteral("Early %1").arg(d), .due = local(2026, 6, d, 9)});
    addTask({.name = QStringLiteral("Done today"), .due = local(2026, 6, 15, 7), .isDone = true});
    addTask({.name = QStringLiteral("Later today"), .due = local(2026, 6, 15, 18)});
    addTask({.name = QStringLiteral("Last second"), .due = local(2026, 6, 30, 23, 59, 59)});
    addTask({.name = QStringLiteral("July"), .due = local(2026, 7, 1)});
    open();

    const QStringList events = journal->take();
    EXPECT_TRUE(events.contains(QStringLiteral("usage screen Calendar")));
    EXPECT_TRUE(events.contains(QStringLiteral("product Calendar_Screen_Shown")));
    EXPECT_EQ(title(), QStringLiteral("June"));
    EXPECT_TRUE(hasDot(dayCell(local(2026, 6, 15))));
    EXPECT_TRUE(hasDot(dayCell(local(2026, 6, 30))));
    EXPECT_FALSE(hasDot(dayCell(local(2026, 6, 16))));
    // Neighbouring months' days are hidden.
    EXPECT_TRUE(dayCell(local(2026, 5, 31))->isDayHidden());

    const QStringList rows = rowTitles();
    EXPECT_TRUE(rows.contains(QStringLiteral("Last second")));
    EXPECT_FALSE(rows.contains(QStringLiteral("July")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Done today")));
    const QStringList sections = sectionTitles();
    ASSERT_FALSE(sections.isEmpty());
    EXPECT_EQ(sections.front(), QStringLiteral("Mon, Jun 1"));
    EXPECT_TRUE(sections.contains(QStringLiteral("Mon, Jun 15")));
    EXPECT_EQ(screen->emptyLabel->alpha(), 0);

    // Scrolled so that today's first task (done or not: due today) is at the top, or as near
    // as the month's rows below it allow.
    const auto visible = screen->tableView->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.empty());
    QStringList shown;
    for (const auto &path : visible)
        shown << *std::dynamic_pointer_cast<Task>(screen->tasksFRC->object({path.section, path.row}))->name();
    EXPECT_TRUE(shown.contains(QStringLiteral("Done today"))) << shown.join(QLatin1Char(',')).toStdString();
    if (shown.front() != QStringLiteral("Done today"))
        EXPECT_EQ(screen->tableView->contentOffset(), screen->tableView->maximumContentOffset()) << shown.join(QLatin1Char(',')).toStdString();
    EXPECT_GT(screen->tableView->contentOffset().y(), 0) << "scrolled from the month's first day";
}

// A day and its tasks; the second click lists the month again; an empty day; month paging.
TEST_F(CalendarScreenTest, ADayListsItsTasksAndASecondClickListsTheMonth)
{
    addTask({.name = QStringLiteral("Wednesday"), .due = local(2026, 6, 17, 10)});
    addTask({.name = QStringLiteral("Midnight after"), .due = local(2026, 6, 18, 0)});
    addTask({.name = QStringLiteral("Other"), .due = local(2026, 6, 3, 10)});
    open();
    journal->take();

    clickDay(local(2026, 6, 17));
    EXPECT_EQ(rowTitles(), QStringList{QStringLiteral("Wednesday")});  // the next midnight belongs to the next day
    EXPECT_EQ(journal->take(), QStringList{QStringLiteral("product Calendar_Select_Date_Click")});
    EXPECT_EQ(product->last[QStringLiteral("Calendar_Select_Date_Click")].value(QStringLiteral("days_from_today")).toLongLong(), 2);
    EXPECT_FALSE(dayCell(local(2026, 6, 17))->selectedView->isHidden());

    clickDay(local(2026, 6, 17));
    EXPECT_FALSE(screen->selectedDate);
    EXPECT_EQ(rowTitles().size(), 3);
    EXPECT_TRUE(dayCell(local(2026, 6, 17))->selectedView->isHidden());

    clickDay(local(2026, 6, 20));
    EXPECT_TRUE(rowTitles().isEmpty());
    EXPECT_EQ(screen->emptyLabel->alpha(), 1);
    EXPECT_EQ(screen->tableView->alpha(), 0);
    EXPECT_EQ(screen->emptyLabel->text(), QStringLiteral("NO TASKS"));

    // June 20 stays selected; the same month of another year lists that month, not the day.
    auto step = [&](QWidget *button, int times) {
        for (int i = 0; i < times; ++i) {
            click(button);
            (*clock)->advance(0.5);
        }
    };
    step(screen->navigationBarView->rightArrowButton, 1);
    EXPECT_EQ(title(), QStringLiteral("July"));
    step(screen->navigationBarView->rightArrowButton, 11);
    EXPECT_EQ(title(), QStringLiteral("June 2027"));
    EXPECT_TRUE(screen->selectedDate);
    EXPECT_TRUE(rowTitles().isEmpty());
    click(screen->navigationBarView->titleButton);
    (*clock)->advance(0.5);
    EXPECT_EQ(title(), QStringLiteral("June"));
    EXPECT_TRUE(rowTitles().isEmpty());  // June 20 again
}

// A tick on the selected day: at once the box and the banner, the store at 0.2 s, the banner
// gone 5 s after the latest tick, the day still selected, no click event from the re-selection,
// undo reopening; the fifth counted tick asks for the review 2 s later, the sixth does not.
TEST_F(CalendarScreenTest, ATickOnTheSelectedDayWaitsThenStoresAndCanBeUndone)
{
    const QUuid first = addTask({.name = QStringLiteral("First"), .due = local(2026, 6, 17, 9)});
    const QUuid second = addTask({.name = QStringLiteral("Second"), .due = local(2026, 6, 17, 11)});
    foundation::UserDefaults::standard().set(QStringLiteral("completedTasks"), 3);
    open();
    clickDay(local(2026, 6, 17));
    journal->take();

    click(row(QStringLiteral("First"))->checkButton);
    EXPECT_TRUE(row(QStringLiteral("First"))->checkButton->isSelected());
    EXPECT_FALSE(screen->undoViewContainer->isHidden());
    (*clock)->advance(0.1);
    settle();
    EXPECT_FALSE(readTask(first)->isDone);
    (*clock)->advance(0.1);
    settle();
    EXPECT_TRUE(readTask(first)->isDone);
    EXPECT_EQ(screen->selectedDate, local(2026, 6, 17));
    EXPECT_EQ(rowTitles().size(), 2);
    EXPECT_FALSE(journal->take().contains(QStringLiteral("product Calendar_Select_Date_Click")));

    // Three seconds on, a second tick restarts the banner's five seconds.
    (*clock)->advance(3);
    click(row(QStringLiteral("Second"))->checkButton);
    (*clock)->advance(0.2);
    settle();
    EXPECT_EQ(foundation::UserDefaults::standard().integer(QStringLiteral("completedTasks")), 5);
    (*clock)->advance(1.9);
    EXPECT_EQ(reviews->count(), 0u);
    (*clock)->advance(0.2);
    EXPECT_EQ(reviews->count(), 1u);
    (*clock)->advance(2.0);
    EXPECT_FALSE(screen->undoViewContainer->isHidden());
    (*clock)->advance(1.2);  // 5 s after the second tick, and the 0.4 s fade
    EXPECT_TRUE(screen->undoViewContainer->isHidden());

    // Undo reopens the second task only.
    click(row(QStringLiteral("First"))->checkButton);  // untick: at once, no banner
    settle();
    EXPECT_FALSE(readTask(first)->isDone);
    EXPECT_TRUE(screen->undoViewContainer->isHidden());
    click(row(QStringLiteral("Second"))->checkButton);  // untick
    settle();
    click(row(QStringLiteral("Second"))->checkButton);  // tick again
    (*clock)->advance(0.1);
    click(screen->undoView->cancelViewButton);          // undo inside the pause: nothing reaches the store
    (*clock)->advance(3);
    settle();
    EXPECT_FALSE(readTask(second)->isDone);
    EXPECT_EQ(foundation::UserDefaults::standard().integer(QStringLiteral("completedTasks")), 5);
    EXPECT_EQ(reviews->count(), 1u);

    click(row(QStringLiteral("Second"))->checkButton);  // the sixth counted tick
    (*clock)->advance(0.3);
    settle();
    EXPECT_TRUE(readTask(second)->isDone);
    EXPECT_EQ(foundation::UserDefaults::standard().integer(QStringLiteral("completedTasks")), 6);
    click(screen->undoView->cancelViewButton);
    settle();
    EXPECT_FALSE(readTask(second)->isDone);
    (*clock)->advance(3);
    EXPECT_EQ(reviews->count(), 1u);
}

// The create button opens the editor for the selected day; its save report refreshes the dots.
TEST_F(CalendarScreenTest, CreateOpensTheEditorOnTheSelectedDayAndASaveRefreshesTheDots)
{
    open();
    click(screen->createButton);
    {
        auto input = transitionHandler->onlyPresented<NewTaskModuleInput>(QStringLiteral("newTask"));
        ASSERT_TRUE(input);
        EXPECT_FALSE(input->reminderDate);
        EXPECT_EQ(input->source, QStringLiteral("calendar"));
    }
    transitionHandler->transitions.clear();
    clickDay(local(2026, 6, 17));
    click(screen->createButton);
    auto input = transitionHandler->onlyPresented<NewTaskModuleInput>(QStringLiteral("newTask"));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->reminderDate, local(2026, 6, 17));
    EXPECT_FALSE(input->taskId);
    EXPECT_EQ(input->delegate.lock(), std::dynamic_pointer_cast<NewTaskViewControllerDelegate>(screen));

    // A task of another day of the month: nothing the day's list watches.
    addTask({.name = QStringLiteral("Saved"), .due = local(2026, 6, 25, 12)});
    settle();
    EXPECT_FALSE(hasDot(dayCell(local(2026, 6, 25))));
    input->delegate.lock()->newTaskDidSave();
    EXPECT_TRUE(hasDot(dayCell(local(2026, 6, 25))));
    EXPECT_EQ(screen->selectedDate, local(2026, 6, 17));
}

// The separator over the table and the border over the create button are one device pixel thick
// at any scale (drawn at the bottom of their one-point slot); section headers are estimated at 44
// until measured on screen.
TEST_F(CalendarScreenTest, HairlinesAreOneDevicePixelAndHeadersAreEstimated)
{
    for (int d = 1; d <= 30; d += 2)
        addTask({.name = QStringLiteral("Day %1").arg(d), .due = local(2026, 6, d, 9)});
    open();
    EXPECT_EQ(screen->tableView->estimatedSectionHeaderHeight(), 44);
    ASSERT_FALSE(screen->topSeparatorView->isHidden()) << "shown once the table is scrolled";

    kit::View &root = *screen->view();
    const QString background = root.resolvedColor(*root.backgroundColor()).name(QColor::HexArgb);
    std::optional<QString> line;
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        kit::ScopedScreenMetrics metrics({scale, QRectF(0, 0, 1440, 900)});
        QImage shot(root.size() * scale, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(scale);
        shot.fill(Qt::magenta);
        root.render(&shot);
        for (kit::View *hairline : {screen->topSeparatorView.data(), screen->createButtonBorderView.data()}) {
            SCOPED_TRACE(hairline == screen->topSeparatorView ? "top separator" : "create button border");
            const QRect slot(hairline->mapTo(&root, QPoint(0, 0)), hairline->size());
            ASSERT_EQ(slot.height(), 1);
            // Every device pixel row of the slot, in the middle of the line.
            const int x = int((slot.left() + slot.width() / 2) * scale);
            std::vector<QString> rows;
            for (int y = int(slot.top() * scale); y < int((slot.bottom() + 1) * scale); ++y)
                rows.push_back(shot.pixelColor(x, y).name(QColor::HexArgb));
            ASSERT_EQ(rows.size(), size_t(scale));
            EXPECT_NE(rows.back(), background) << "the line is its slot's last device pixel";
            for (size_t i = 0; i + 1 < rows.size(); ++i)
                EXPECT_EQ(rows[i], background) << "row " << i << " of the slot is not drawn";
            if (!line)
                line = rows.back();
            EXPECT_EQ(rows.back(), *line) << "the same colour on both lines and at both scales";
        }
    }
}

TEST_F(CalendarScreenTest, Gallery)
{
    addTask({.name = QStringLiteral("Pay the rent"), .due = local(2026, 6, 1, 9)});
    addTask({.name = QStringLiteral("Dentist"), .due = local(2026, 6, 15, 10, 30)});
    addTask({.name = QStringLiteral("Water the plants"), .due = local(2026, 6, 15, 18), .isDone = true});
    addTask({.name = QStringLiteral("Call mum"), .due = local(2026, 6, 17, 19)});
    addTask({.name = QStringLiteral("Book flights"), .due = local(2026, 6, 26, 12)});
    open();
    snapshot(QStringLiteral("calendar-month"));
    clickDay(local(2026, 6, 15));
    EXPECT_TRUE(rowTitles().contains(QStringLiteral("Dentist"))) << rowTitles().join(", ").toStdString();
    snapshot(QStringLiteral("calendar-selected-day"));
}

// The due-date, bell and repeat buttons leave a done task alone; notes and delete still act on it.
TEST_F(CalendarScreenTest, HoverButtonsOnADoneTask)
{
    const QUuid done = addTask({.name = QStringLiteral("Done"), .due = local(2026, 6, 17, 9), .isDone = true});
    open();
    clickDay(local(2026, 6, 17));
    CheckCell *cell = row(QStringLiteral("Done"));
    ASSERT_TRUE(cell);
    screen->didTapCalendar(*cell);
    screen->didTapBell(*cell);
    screen->didTapRepeat(*cell);
    settle();
    EXPECT_TRUE(transitionHandler->transitions.empty());
    screen->didTapNotes(*cell);
    EXPECT_EQ(transitionHandler->transitions.size(), 1u);
    screen->didTapDelete(*cell);
    settle();
    EXPECT_FALSE(readTask(done));
    EXPECT_TRUE(rowTitles().isEmpty());
    EXPECT_FALSE(hasDot(dayCell(local(2026, 6, 17))));
}

TEST_F(CalendarScreenTest, TheStoredThemeOverridesTheScreensStyle)
{
    struct Case {
        std::optional<QString> stored;
        kit::UserInterfaceStyle style;
    };
    const Case cases[] = {{QStringLiteral("systemDark"), kit::UserInterfaceStyle::dark},
                          {QStringLiteral("systemLight"), kit::UserInterfaceStyle::light},
                          {QStringLiteral("unspecified"), kit::UserInterfaceStyle::unspecified},
                          {QStringLiteral("sepia"), kit::UserInterfaceStyle::unspecified},
                          {std::nullopt, kit::UserInterfaceStyle::unspecified}};
    for (const Case &c : cases) {
        if (c.stored)
            foundation::UserDefaults::standard().set(QStringLiteral("userInterfaceStyle"), *c.stored);
        else
            foundation::UserDefaults::standard().removeObject(QStringLiteral("userInterfaceStyle"));
        open();
        EXPECT_EQ(screen->overrideUserInterfaceStyle(), c.style) << c.stored.value_or(QStringLiteral("none")).toStdString();
    }
    foundation::UserDefaults::standard().removeObject(QStringLiteral("userInterfaceStyle"));
    CalendarAssembly assembly(nullptr, nullptr, nullptr, store, tasksService, transitionHandler);
    EXPECT_EQ(assembly.module().name, QStringLiteral("calendar"));
    EXPECT_THROW(assembly.navigationHandler(), ErrorBuilder);
    EXPECT_DEATH(assembly.build(std::make_shared<ModuleInput>(), ModulePresentationStyle::present), "ModuleInput is not supported");
}
