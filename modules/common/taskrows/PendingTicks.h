#pragma once

#include "platform/dispatch/WorkItem.h"

#include <QUuid>

#include <functional>
#include <map>
#include <memory>

// The ticks of the task screens that wait before they reach the store, one per task. A tick
// still waiting can be taken back; one that ran leaves by itself.
class PendingTicks {
public:
    PendingTicks();
    PendingTicks(const PendingTicks &) = delete;
    PendingTicks &operator=(const PendingTicks &) = delete;

    bool contains(const QUuid &taskId) const;
    // `write` runs after `delay` on the main queue unless the tick is taken back first.
    void schedule(const QUuid &taskId, double delay, std::function<void()> write);
    // Takes a waiting tick back; false when none waits.
    bool cancel(const QUuid &taskId);
    void cancelAll();

    // Runs at once every tick still waiting, of every screen, open or closed: the program is
    // quitting and its main queue will not run them.
    static void writeAllNow();

private:
    using Items = std::map<QUuid, dispatch::WorkItemPtr>;
    std::shared_ptr<Items> items_;
};
