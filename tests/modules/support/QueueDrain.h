#pragma once

namespace dispatch {
class ScopedVirtualClock;
}
namespace usernotifications {
class RecordingNotificationCenter;
}
class CoreDataService;

namespace moduletest {

// Lets the store's writer queue, the notification centre's queue and the main queue run, the
// given number of rounds, so work one queue hands the next lands too. Any of them may be absent.
class QueueDrain {
public:
    static void run(CoreDataService *store, usernotifications::RecordingNotificationCenter *center,
                    dispatch::ScopedVirtualClock *clock, int rounds);
};

}  // namespace moduletest
