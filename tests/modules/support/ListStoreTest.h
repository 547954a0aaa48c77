#pragma once

#include "EventJournal.h"
#include "JournalProductSink.h"
#include "JournalUsageSink.h"
#include "QStringPrinting.h"
#include "RecordingTransitionHandler.h"
#include "StoredTask.h"

#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Date.h"
#include "tests/support/doubles/RecordingNotificationCenter.h"
#include "support/seeding/TaskSeed.h"
#include "store/dates/AppCalendar.h"
#include "store/services/CoreDataService.h"
#include "store/services/LocalNotificationsService.h"
#include "store/services/TasksService.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>
#include <optional>

namespace moduletest {

// The real store on a file in a temporary directory, the real reminder service over an
// in-memory notification centre, Berlin time and a virtual clock.
class ListStoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Lets the store's writer queue, the notification centre's queue and the main queue run
    // until nothing is left.
    void settle();
    foundation::Date local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) const;

    QUuid addTask(const testsupport::TaskSeed &seed);
    QUuid addList(const QString &name, bool hideCompleted = false, qint16 sort = 0, bool ascending = true);
    std::optional<StoredTask> readTask(const QUuid &taskId) const;
    QStringList pendingIdentifiers() const;
    // Puts a pending reminder for the task into the centre, as a past scheduling would have.
    void addPendingReminder(const QUuid &taskId, foundation::Date date);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<dispatch::ScopedVirtualClock> clock;
    std::unique_ptr<ScopedCalendarSettings> calendar;
    std::shared_ptr<usernotifications::RecordingNotificationCenter> center;
    std::shared_ptr<LocalNotificationsService> localNotificationsService;
    std::shared_ptr<CoreDataService> store;
    std::shared_ptr<TasksService> tasksService;
    std::shared_ptr<EventJournal> journal = std::make_shared<EventJournal>();
    std::shared_ptr<JournalUsageSink> usageSink = std::make_shared<JournalUsageSink>(journal);
    std::shared_ptr<JournalProductSink> productSink = std::make_shared<JournalProductSink>(journal);
    std::shared_ptr<RecordingTransitionHandler> transitionHandler = std::make_shared<RecordingTransitionHandler>();
};

}  // namespace moduletest
