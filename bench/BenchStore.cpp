/*
 * Opens a CoreDataService over one directory's store file and lets a benchmark wait for its
 * writes; reopen() and drain() both start with flush(), so saves queued earlier are finished
 * first.
 */
#include "bench/BenchStore.h"

#include "platform/dispatch/SerialQueue.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/objectstore/PersistentStore.h"
#include "store/services/CoreDataService.h"
#include "store/services/LocalNotificationsService.h"

#include <QTemporaryDir>

BenchStore::BenchStore(std::shared_ptr<LocalNotificationsService> notifications)
    : dir_(std::make_unique<QTemporaryDir>()), directory_(dir_->path()), notifications_(std::move(notifications)),
      service_(std::make_shared<CoreDataService>(notifications_, directory_))
{
}

BenchStore::BenchStore(const QString &directory)
    : directory_(directory), service_(std::make_shared<CoreDataService>(nullptr, directory_))
{
}

BenchStore::~BenchStore() = default;

void BenchStore::reopen()
{
    flush();
    const std::weak_ptr<CoreDataService> old = service_;
    service_.reset();
    // A service still held elsewhere would keep the old store alive beside the new one, so the run
    // aborts here.
    if (!old.expired())
        qFatal("BenchStore::reopen: the store is still held");
    service_ = std::make_shared<CoreDataService>(notifications_, directory_);
}

void BenchStore::flush() const
{
    // The queue is serial, so this empty block returns only after the blocks queued before it.
    service_->persistentContainer()->persistentStore()->writerQueue().sync([] {});
}

void BenchStore::drain(dispatch::VirtualClock &clock) const
{
    flush();
    clock.runPending();
}
