#pragma once

#include "tests/app/AppTestSupport.h"

#include "QStringPrinting.h"
#include "StoredTask.h"
#include "support/seeding/TaskSeed.h"

#include "tests/support/doubles/RecordingSink.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/review/ReviewRequestRecorder.h"
#include "app/AppDelegate.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class CheckCell;
class HomeViewController;
class MonthGridView;
namespace kit { class Control; }

namespace programtests {

using moduletest::StoredTask;
using testsupport::TaskSeed;

// The whole program as it starts: the real application delegate with its module table and the
// real scene delegate with the program's columns, on the offscreen platform. Only the analytics
// sinks, the notification centre, the clock and the review prompt are recording stand-ins.
class ProgramTest : public apptests::AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Launches the program and brings it to the front; URLs as a command line would give them.
    void launch(const QStringList &urls = {});
    // Closes the window's scene and connects a new one, as reopening the window does; with
    // URLs, as a new window opened by them.
    void reconnectScene(const QStringList &urls = {});
    // URLs reaching the running scene.
    void openURL(const QString &url);

    // Steps the virtual clock in small steps, letting the store and the centre keep up.
    void advance(double seconds);

    // The scene delegate and window of the connected scene.
    std::shared_ptr<SceneDelegate> sceneDelegate() const;
    std::shared_ptr<kit::Window> window() const;
    std::shared_ptr<kit::SplitViewController> split() const;
    std::shared_ptr<HomeViewController> home() const;
    // The screen in the second column (inside its navigation controller, if any).
    std::shared_ptr<kit::ViewController> detail() const;
    // Every screen in the window: columns, navigation stacks, children and presented sheets.
    std::vector<std::shared_ptr<kit::ViewController>> allScreens() const;
    template <class T>
    std::shared_ptr<T> find() const
    {
        for (const auto &vc : allScreens())
            if (auto t = std::dynamic_pointer_cast<T>(vc))
                return t;
        return nullptr;
    }

    // Clicks Home's entry (Today, Inbox, a list, the add-list entry) as the user does.
    void clickHomeItem(int section, int item);
    // The titles and count Home's entries show; section 1 holds the user's lists, then add-list
    // ("+" for the grid's, which has no title).
    QStringList homeTitles(int section) const;
    QString homeCount(int section, int item) const;

    // The titles of a task table's rows in one section, as the cells show them.
    static QStringList rowTitles(kit::TableView &table, int section);
    static CheckCell *rowCell(kit::TableView &table, int section, int row);
    static void tick(kit::TableView &table, int section, int row);

    // A click on a button, and what follows at once.
    void click(kit::Control *control);
    // A mouse click on a table row.
    void clickRow(kit::TableView &table, int section, int row);
    // Closes a sheet with the close button of its bar.
    void closeSheet(const std::shared_ptr<kit::ViewController> &sheet);
    // A click on a day of a month grid.
    static void clickDay(MonthGridView &grid, foundation::Date day);

    QUuid addTask(const TaskSeed &seed);
    // A task with a reminder, scheduled in the centre as the store does.
    QUuid addTaskWithReminder(const TaskSeed &seed);
    QUuid addList(const QString &name);
    std::optional<StoredTask> readTask(const QUuid &id);
    std::vector<StoredTask> allTasks();
    QStringList pendingIdentifiers() const;
    std::optional<foundation::Date> pendingDate(const QUuid &id) const;

    ConsoleCapture console_;
    analytics::ScopedRecordingSink sink_;
    std::shared_ptr<review::ReviewRequestRecorder> reviews_ = std::make_shared<review::ReviewRequestRecorder>();
    std::shared_ptr<AppDelegate> app_;
};

}  // namespace programtests
