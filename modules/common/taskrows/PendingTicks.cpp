#include "modules/common/taskrows/PendingTicks.h"

#include "platform/dispatch/Queue.h"

PendingTicks::PendingTicks() : items_(std::make_shared<Items>()) {}

bool PendingTicks::contains(const QUuid &taskId) const
{
    return items_->count(taskId) != 0;
}

void PendingTicks::schedule(const QUuid &taskId, double delay, std::function<void()> write)
{
    cancel(taskId);
    std::weak_ptr<Items> weak = items_;
    auto item = dispatch::makeWorkItem([weak, taskId, write = std::move(write)] {
        if (auto items = weak.lock())
            items->erase(taskId);
        write();
    });
    (*items_)[taskId] = item;
    dispatch::Queue::main().asyncAfter(delay, item);
}

bool PendingTicks::cancel(const QUuid &taskId)
{
    const auto it = items_->find(taskId);
    if (it == items_->end())
        return false;
    it->second->cancel();
    items_->erase(it);
    return true;
}

void PendingTicks::cancelAll()
{
    for (auto &[id, item] : *items_)
        item->cancel();
    items_->clear();
}
