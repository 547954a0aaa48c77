#pragma once

#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Date.h"
#include "platform/objectstore/Context.h"
#include "store/dates/AppCalendar.h"
#include "store/services/CoreDataService.h"
#include "store/services/ITasksTrackingService.h"
#include "store/dates/RepeatRuleModel.h"
#include "support/ConsoleCapture.h"
#include "support/seeding/TaskSeed.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariantMap>

#include <memory>
#include <mutex>
#include <optional>

namespace storeops {

// A store whose reminder calls are recorded instead of reaching a notification centre.
class RecordingStore : public CoreDataService {
public:
    struct Scheduled {
        QUuid taskId;
        std::optional<QString> name;
        std::optional<foundation::Date> localNotificationDate;
    };

    explicit RecordingStore(const QString &directory) : CoreDataService(nullptr, directory) {}

    void scheduleNotification(const std::shared_ptr<Task> &task) override;
    void removePendingNotifications(const QList<QUuid> &taskIds) override;

    std::vector<Scheduled> scheduled() const;
    std::vector<QList<QUuid>> removals() const;
    void clearRecords();

private:
    mutable std::mutex mutex_;
    std::vector<Scheduled> scheduled_;
    std::vector<QList<QUuid>> removals_;
};

class RecordingTracking : public ITasksTrackingService {
public:
    void trackCompleteTask(const std::optional<QVariantMap> &properties) const override { calls.push_back(properties.value_or(QVariantMap())); }
    mutable std::vector<QVariantMap> calls;
};

// What a task holds in the store, read on a fresh context.
struct TaskRecord {
    QUuid taskId;
    std::optional<QString> name;
    std::optional<QString> note;
    qint16 priority = 0;
    bool isDone = false;
    std::optional<foundation::Date> completedDate;
    std::optional<foundation::Date> reminderDate;
    std::optional<foundation::Date> localNotificationDate;
    std::optional<foundation::Date> hideDate;
    std::optional<QString> repeatPeriod;
    std::optional<RepeatRuleModel> rule;
    std::optional<QUuid> listId;
    foundation::Date createdDate;
    foundation::Date displayOrderDate;
    foundation::Date todayDisplayOrderDate;
};

using testsupport::TaskSeed;

// A real store file in a temporary directory, Berlin time, a virtual clock and captured traces.
class StoreOperationsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Waits for the writer queue, then runs what the main queue has pending.
    void deliver();
    objectstore::ContextPtr view() const;
    objectstore::ContextPtr background() const;
    // A local wall time in the test's zone.
    foundation::Date local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) const;
    void setNow(foundation::Date date) { (*clock)->setNow(date); }

    QUuid addTask(const TaskSeed &seed);
    QUuid addList(const std::optional<QString> &name);
    std::optional<TaskRecord> readTask(const QUuid &taskId) const;
    std::vector<TaskRecord> allTasks() const;
    qint64 count(const QString &entity) const;

    // Console lines since the last call.
    QStringList takeLines();
    // Only the header lines (the records' descriptions left out).
    QStringList takeHeaders();

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<dispatch::ScopedVirtualClock> clock;
    std::unique_ptr<ScopedCalendarSettings> calendar;
    std::shared_ptr<RecordingStore> store;

private:
    std::unique_ptr<ConsoleCapture> console_;
};

}  // namespace storeops

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
