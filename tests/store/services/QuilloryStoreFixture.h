#pragma once

#include "platform/dispatch/VirtualClock.h"
#include "store/services/CoreDataService.h"
#include "store/model/List.h"
#include "store/model/RepeatRule.h"
#include "store/model/Task.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A CoreDataService on a fresh store file in a temporary directory, with a virtual clock.
class QuilloryStoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void reopen();
    objectstore::ContextPtr view() { return service->persistentContainer()->viewContext(); }
    objectstore::ContextPtr background() { return service->persistentContainer()->newBackgroundContext(); }
    // Waits for the writer queue and runs what the main queue has pending (merges, callbacks).
    void deliver();
    // Runs `body` in a new background context, saves it and delivers the merge.
    void inBackground(const std::function<void(const objectstore::ContextPtr &)> &body);
    // A task with every required value, as the store's operations write it.
    std::shared_ptr<Task> makeTask(const objectstore::ContextPtr &ctx, const QString &name, double orderSeconds);
    std::shared_ptr<List> makeList(const objectstore::ContextPtr &ctx, const QString &name);
    std::shared_ptr<Task> taskNamed(const objectstore::ContextPtr &ctx, const QString &name);
    QString storePath() const;

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<dispatch::ScopedVirtualClock> clock;
    std::unique_ptr<CoreDataService> service;
};
