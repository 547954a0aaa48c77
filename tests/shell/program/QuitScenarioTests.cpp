#include "ProgramTest.h"

#include "TaskRecords.h"
#include "app/TerminationSignals.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "store/services/CoreDataService.h"
#include "ui/taskrow/CheckCell.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>

namespace programtests {
namespace {

// A tick whose fraction of a second has not run out when the program quits in an ordinary way
// (the session's SIGTERM, Ctrl+Q, the window closed): the next start finds the task done.
class QuitScenario : public ProgramTest {
public:
    using ProgramTest::window;

protected:
    void TearDown() override
    {
        // The program has quit and its store is closed: its screens go before the clock runs what
        // they left, as nothing of a program that ended runs.
        auto &application = kit::Application::shared();
        for (const auto &scene : std::vector<kit::ScenePtr>(application.connectedScenes()))
            application.disconnectScene(scene);
        ProgramTest::TearDown();
    }

    // Ticks "Buy eggs" on Today, then quits by `quit` 0.1 s later; answers the stored task as
    // a store opened afresh on the same file reads it.
    std::optional<StoredTask> tickThenQuit(const std::function<void(QuitScenario &)> &quit)
    {
        const QUuid eggs = addTask({.name = "Buy eggs", .due = local(2026, 6, 15, 10, 0)});
        addTask({.name = "Pay rent", .due = local(2026, 6, 15, 12, 0)});
        launch();
        window()->activateWindow();
        QApplication::setActiveWindow(window().get());
        settle();
        auto today = std::dynamic_pointer_cast<TodayListViewController>(detail());
        EXPECT_TRUE(today);
        if (!today)
            return std::nullopt;
        auto &table = *today->tableView();
        tick(table, 1, 0);
        advance(0.1);
        EXPECT_TRUE(rowCell(table, 1, 0)->checkButton->isSelected());
        EXPECT_FALSE(readTask(eggs)->isDone) << "the tick reached the store before its time";
        QTimer::singleShot(0, [this, quit] { quit(*this); });
        // A quit that does not come would hang the test: it gives up after a while.
        QTimer::singleShot(20000, [] { QCoreApplication::exit(2); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_FALSE(window()->isVisible());
        CoreDataService reopened(root_.localNotificationsService(), dir_.path());
        auto stored = moduletest::TaskRecords::read(reopened, eggs);
        reopened.closeStore();
        return stored;
    }
};

TEST_F(QuitScenario, SigtermKeepsAPendingTick)
{
    TerminationSignals termination(qApp);
    const auto stored = tickThenQuit([](QuitScenario &) { ::raise(SIGTERM); });
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isDone);
}

TEST_F(QuitScenario, CtrlQKeepsAPendingTick)
{
    const auto stored = tickThenQuit([](QuitScenario &t) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : t.window().get();
        QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
    });
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isDone);
}

TEST_F(QuitScenario, ClosingTheWindowKeepsAPendingTick)
{
    const auto stored = tickThenQuit([](QuitScenario &t) { t.window()->close(); });
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isDone);
}

}  // namespace
}  // namespace programtests
