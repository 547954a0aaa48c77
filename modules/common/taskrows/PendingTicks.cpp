/*
 * Holds back writes on the main queue and lets them be taken back until they run. Each waiting
 * item stands in two places: the map of its own PendingTicks, used for lookup and cancelling by
 * task, and one list for the whole program, used by writeAllNow. Scheduling, cancelling and
 * running keep the two in step.
 */
#include "modules/common/taskrows/PendingTicks.h"

#include "platform/dispatch/Queue.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Every tick still waiting, whether or not its screen is still there (main thread only).
std::vector<dispatch::WorkItemPtr> &waiting()
{
    static std::vector<dispatch::WorkItemPtr> items;
    return items;
}

void forget(const dispatch::WorkItem *item)
{
    auto &all = waiting();
    all.erase(std::remove_if(all.begin(), all.end(), [item](const auto &each) { return each.get() == item; }), all.end());
}

}  // namespace

PendingTicks::PendingTicks() : items_(std::make_shared<Items>()) {}

bool PendingTicks::contains(const QUuid &taskId) const
{
    return items_->count(taskId) != 0;
}

void PendingTicks::schedule(const QUuid &taskId, double delay, std::function<void()> write)
{
    // A task has at most one waiting write: a second schedule drops the first and starts the delay
    // afresh.
    cancel(taskId);
    std::weak_ptr<Items> weak = items_;
    // The closure needs its own item's address to leave the list, but the item exists only after
    // the closure is made. The shared slot is filled afterwards, and its raw pointer keeps the
    // item from owning itself.
    auto self = std::make_shared<const dispatch::WorkItem *>(nullptr);
    auto item = dispatch::makeWorkItem([weak, taskId, self, write = std::move(write)] {
        // The map may be gone with its screen by now; the write still runs.
        if (auto items = weak.lock())
            items->erase(taskId);
        forget(*self);
        write();
    });
    *self = item.get();
    (*items_)[taskId] = item;
    waiting().push_back(item);
    dispatch::Queue::main().asyncAfter(delay, item);
}

bool PendingTicks::cancel(const QUuid &taskId)
{
    const auto it = items_->find(taskId);
    if (it == items_->end())
        return false;
    it->second->cancel();
    forget(it->second.get());
    items_->erase(it);
    return true;
}

void PendingTicks::cancelAll()
{
    for (auto &[id, item] : *items_) {
        item->cancel();
        forget(item.get());
    }
    items_->clear();
}

void PendingTicks::writeAllNow()
{
    // Each runs once: the queue's later turn finds it cancelled.
    const std::vector<dispatch::WorkItemPtr> due = std::exchange(waiting(), {});
    // The list was emptied before this loop, so the forget inside each item finds nothing and
    // cannot erase from the vector being walked.
    for (const auto &item : due) {
        item->perform();
        item->cancel();
    }
}
