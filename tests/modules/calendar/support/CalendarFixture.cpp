/*
 * Builds the calendar screen on the test store, shows it in a window, and gives tests the means to
 * click it and read it back. SetUp() prepares the process-wide kit state, open() then creates the
 * screen, and the other helpers depend on that screen, so a test calls open() first. Clicks end by
 * processing events or settling, so a test can check the result at once. Row titles and row cells
 * are both resolved through the fetched tasks, not through label text.
 */
#include "CalendarFixture.h"

#include "modules/calendar/calendar/CalendarAssembly.h"
#include "modules/calendar/calendar/CalendarModuleInput.h"
#include "modules/calendar/calendar/DateCell.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/application/SystemAppearance.h"
#include "platform/kit/application/WindowScene.h"
#include "shell/core/tracking/CalendarTrackingService.h"
#include "shell/core/tracking/ListTrackingService.h"
#include "support/Pictures.h"
#include "store/model/Task.h"
#include "ui/InterfaceKitNibs.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/views/TitleView.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

namespace calendartest {

void CalendarScreenTest::SetUp()
{
    moduletest::ListStoreTest::SetUp();
    kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
    // The nib registry is shared by the whole process, so later tests find the nibs already there.
    if (!kit::NibRegistry::shared().hasNib(QStringLiteral("CheckCell")))
        registerInterfaceKitNibs();
    reviews->install();
    scene = std::make_shared<kit::WindowScene>(kit::SceneSession{});
    scene->setActivationState(kit::SceneActivationState::foregroundActive);
    kit::Application::shared().addConnectedScene(scene);
}

void CalendarScreenTest::TearDown()
{
    // The screen and its window go before the application state they were built on, and the base
    // class, which set up first, tears down last.
    screen.reset();
    window.reset();
    scene.reset();
    QCoreApplication::processEvents();
    kit::Application::shared().reset();
    moduletest::ListStoreTest::TearDown();
}

void CalendarScreenTest::open()
{
    auto tracking = std::make_shared<CalendarTrackingService>(product, usageSink);
    auto listTracking = std::make_shared<ListTrackingService>(std::make_shared<NoAdjust>(), product, usageSink);
    CalendarAssembly assembly(tracking, listTracking, localNotificationsService, store, tasksService, transitionHandler);
    screen = std::dynamic_pointer_cast<CalendarViewController>(assembly.build(std::make_shared<CalendarModuleInput>(), ModulePresentationStyle::present));
    // A failure here leaves open() but not the calling test.
    ASSERT_TRUE(screen);
    window.show(screen, QSize(560, 800));
    QApplication::processEvents();
    settle();
}

DateCell *CalendarScreenTest::dayCell(foundation::Date day) const
{
    return dynamic_cast<DateCell *>(grid().cellForDate(day));
}

void CalendarScreenTest::click(QWidget *widget)
{
    ASSERT_TRUE(widget);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QApplication::processEvents();
}

// The event goes to the content container, so the cell's centre, taken from geometry(), serves as
// the position in it.
void CalendarScreenTest::clickDay(foundation::Date day)
{
    DateCell *cell = dayCell(day);
    ASSERT_TRUE(cell) << "day not on screen";
    QWidget *target = grid().contentContainer();
    const QPointF at = cell->geometry().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    settle();
}

QStringList CalendarScreenTest::sectionTitles() const
{
    QStringList titles;
    kit::TableView &table = *screen->tableView;
    // Sections whose header is no TitleView add nothing, so positions in the result need not match
    // section numbers.
    for (int s = 0; s < table.numberOfSections(); ++s)
        if (auto *header = dynamic_cast<TitleView *>(screen->viewForHeaderInSection(table, s)))
            titles << header->titleLabel->text();
    return titles;
}

QStringList CalendarScreenTest::rowTitles() const
{
    QStringList titles;
    if (!screen->tasksFRC)
        return titles;
    // Reads the fetched objects, so rows scrolled out of view are listed too; a task without a
    // name counts as an empty string.
    for (const auto &object : screen->tasksFRC->fetchedObjects())
        if (auto task = std::dynamic_pointer_cast<Task>(object))
            titles << task->name().value_or(QString());
    return titles;
}

// Looks at visible cells and returns null for a task scrolled away. Among equal names the first
// visible cell wins, and a task without a name never matches, not even an empty title.
CheckCell *CalendarScreenTest::row(const QString &title) const
{
    for (kit::TableViewCell *c : screen->tableView->visibleCells()) {
        auto *cell = dynamic_cast<CheckCell *>(c);
        const auto p = cell ? screen->tableView->indexPath(cell) : std::nullopt;
        if (!p)
            continue;
        const auto object = screen->tasksFRC->object({p->section, p->row});
        if (auto task = std::dynamic_pointer_cast<Task>(object); task && task->name() == title)
            return cell;
    }
    return nullptr;
}

QString CalendarScreenTest::title() const
{
    return screen->navigationBarView->titleButton->title().value_or(QString());
}

void CalendarScreenTest::snapshot(const QString &name)
{
    QDir().mkpath(QStringLiteral(QUILLORY_TEST_OUTPUT));
    for (const auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark}) {
        window->setOverrideUserInterfaceStyle(style);
        // The new style has to be painted before the window is grabbed.
        QApplication::processEvents();
        const QString file = QStringLiteral(QUILLORY_TEST_OUTPUT "/%1-%2.png")
                                 .arg(name, style == kit::UserInterfaceStyle::light ? QStringLiteral("light") : QStringLiteral("dark"));
        const QImage picture = window->grab().toImage();
        testsupport::expectPictureOfAScreen(picture, window->size(), file.toStdString());
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
    }
    // Without this the window would stay dark after the second pass.
    window->setOverrideUserInterfaceStyle(kit::UserInterfaceStyle::unspecified);
}

}  // namespace calendartest
