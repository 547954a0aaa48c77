#pragma once

#include "modules/tasklists/todayList/TodayListAssembly.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "tests/support/doubles/RecordingSink.h"
#include "platform/dispatch/VirtualClock.h"
#include "tests/support/doubles/RecordingNotificationCenter.h"
#include "store/dates/AppCalendar.h"
#include "store/services/CoreDataService.h"
#include "store/dates/RepeatRuleModel.h"
#include "support/seeding/TaskSeed.h"
#include "support/ShownWindow.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace todaytest {

// A store on a real file whose reminder calls are recorded instead of reaching a notification centre.
class RecordingStore : public CoreDataService {
public:
    explicit RecordingStore(const QString &directory) : CoreDataService(nullptr, directory) {}
    void scheduleNotification(const std::shared_ptr<Task> &task) override;
    void removePendingNotifications(const QList<QUuid> &taskIds) override;

    struct Scheduled {
        QUuid taskId;
        std::optional<foundation::Date> at;
    };
    std::vector<Scheduled> scheduled() const;
    std::vector<QUuid> removed() const;

private:
    mutable std::mutex mutex_;
    std::vector<Scheduled> scheduled_;
    std::vector<QUuid> removed_;
};

// Records the transitions a router or a deeplink asks for.
class RecordingTransitionHandler : public ITransitionHandler {
public:
    void perform(const ITransition &transition) override { performed.push_back(transition.transitionType()); }
    void openDeeplink(const Deeplink &) override {}
    void push(const Module &, const std::shared_ptr<ModuleInput> &, bool) override {}
    void present(const Module &, const std::shared_ptr<ModuleInput> &, bool) override {}
    void show(const Module &, const std::shared_ptr<ModuleInput> &) override {}
    std::vector<TransitionType::Value> performed;
};

using testsupport::TaskSeed;

struct StoredTask {
    bool isDone = false;
    std::optional<foundation::Date> reminderDate;
    std::optional<foundation::Date> localNotificationDate;
    std::optional<foundation::Date> hideDate;
    std::optional<QString> repeatPeriod;
    bool hasRule = false;
    foundation::Date todayDisplayOrderDate;
};

// The Today module built through its assembly on a real store in a temporary directory, Berlin
// time, a virtual clock, and the analytics clients writing to a recording sink.
class TodayListTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    foundation::Date local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) const;
    void setNow(foundation::Date date) { (*clock)->setNow(date); }
    // Waits for the writer queue and the notification centre, then runs the main-queue work that is due.
    void deliver();
    // Advances the virtual clock, delivering store work on the way.
    void advance(double seconds);

    QUuid addTask(const TaskSeed &seed);
    std::optional<StoredTask> readTask(const QUuid &id);
    QUuid taskIdNamed(const QString &name);
    int countOf(const QString &entity);
    void addTodaySettings(SortType sort, bool ascending);

    // Builds the screen and shows it in a window.
    void openScreen(std::shared_ptr<TodayListViewControllerDelegate> owner = nullptr);
    // Names of the rows of one section, as the table shows them.
    QStringList rows(int section);
    CheckCell *cell(int section, int row);
    void tapCheck(int section, int row);
    // Analytics records (configuration left out), one line each.
    QStringList sent() const;

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScopedCalendarSettings> calendar;
    std::unique_ptr<dispatch::ScopedVirtualClock> clock;
    analytics::ScopedRecordingSink sink;
    std::shared_ptr<usernotifications::RecordingNotificationCenter> center;
    std::shared_ptr<RecordingStore> store;
    std::shared_ptr<RecordingTransitionHandler> transitions;
    std::shared_ptr<TodayListAssembly> assembly;
    std::shared_ptr<TodayListViewController> screen;
    testsupport::ShownWindow window;
};

}  // namespace todaytest
