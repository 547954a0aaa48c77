/*
 * Adds a real object store in a temporary folder to the settings fixture, with list and list
 * settings services that share it. Tests create data with makeList or makeBuiltInSettings, and
 * both call deliver, so the change has arrived when they return.
 */
#pragma once

#include "SettingsScreenTest.h"

#include "platform/dispatch/SerialQueue.h"
#include "platform/objectstore/PersistentStore.h"
#include "store/services/CoreDataService.h"
#include "store/model/List.h"
#include "store/model/Task.h"
#include "store/services/ListService.h"
#include "store/services/ListSettingsService.h"
#include "store/services/UserService.h"
#include "ui/packs/FeatherIconPacks.h"

#include <QTemporaryDir>

#include <mutex>

namespace settingstest {

// The store with the reminder side recorded instead of sent to the desktop.
class ReminderRecordingStore : public CoreDataService {
public:
    // The base gets no notification service, as the two overrides below take over the reminder
    // calls.
    explicit ReminderRecordingStore(const QString &directory) : CoreDataService(nullptr, directory) {}
    void scheduleNotification(const std::shared_ptr<Task> &) override {}
    void removePendingNotifications(const QList<QUuid> &taskIds) override
    {
        // The lock lets the store remove reminders on one thread while the test reads the list on
        // another.
        std::lock_guard lock(mutex_);
        removed_ << taskIds;
    }
    QList<QUuid> removedReminders() const
    {
        std::lock_guard lock(mutex_);
        return removed_;
    }

private:
    mutable std::mutex mutex_;
    QList<QUuid> removed_;
};

// The settings screens over a real store file in a temporary folder.
class StoreScreenTest : public SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        store = std::make_shared<ReminderRecordingStore>(dir.path());
        lists = std::make_shared<ListService>(store, std::make_shared<UserService>());
        listSettings = std::make_shared<ListSettingsService>(store, std::make_shared<FeatherIconPacks>());
    }
    void TearDown() override
    {
        // Pending work is finished while the store, the window and the clock still exist.
        deliver();
        SettingsScreenTest::TearDown();
    }
    // The store's queue has run what it was given and the main queue what came back.
    void deliver()
    {
        // An empty block run with sync on a serial queue returns only after everything queued
        // earlier. Settling has to follow it, since those jobs may post results to the main queue.
        store->persistentContainer()->persistentStore()->writerQueue().sync([] {});
        settle();
    }
    std::shared_ptr<List> makeList(const QString &name)
    {
        std::shared_ptr<List> made;
        lists->createList(name, [&](std::shared_ptr<List> list, const QString &) { made = list; });
        // The callback writes to a local variable by reference, so it must have run before this
        // function returns.
        deliver();
        return made ? lists->getList(made->listId()) : nullptr;
    }
    void makeBuiltInSettings(ListSettingsType type, SortType sort, bool ascending)
    {
        const auto context = store->persistentContainer()->newBackgroundContext();
        context->performAndWait([&] {
            store->createListSettings(context, QStringLiteral("p1color3"), QStringLiteral("bookmark"), false, type, true, sort, ascending);
        });
        deliver();
    }

    // Declared before the store, so the folder is removed after the fixture's pointers to the
    // store are gone.
    QTemporaryDir dir;
    std::shared_ptr<ReminderRecordingStore> store;
    std::shared_ptr<ListService> lists;
    std::shared_ptr<ListSettingsService> listSettings;
};

}  // namespace settingstest
