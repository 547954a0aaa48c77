/*
 * Drains the three queues in a fixed order, round after round, skipping whichever pointer is null.
 */
#include "QueueDrain.h"

#include "platform/dispatch/SerialQueue.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/objectstore/PersistentStore.h"
#include "tests/support/doubles/RecordingNotificationCenter.h"
#include "store/services/CoreDataService.h"

namespace moduletest {

void QueueDrain::run(CoreDataService *store, usernotifications::RecordingNotificationCenter *center,
                     dispatch::ScopedVirtualClock *clock, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        // The empty block returns from sync only when the writes queued before it have run. A
        // container can still be without a store, hence the second check.
        if (store && store->persistentContainer()->persistentStore())
            store->persistentContainer()->persistentStore()->writerQueue().sync([] {});
        if (center)
            center->waitUntilIdle();
        if (clock)
            (*clock)->runPending();
    }
}

}  // namespace moduletest
