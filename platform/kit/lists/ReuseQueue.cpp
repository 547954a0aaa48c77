#include "platform/kit/lists/ReuseQueue.h"

namespace kit {

QWidget *ReuseQueue::take(const QString &identifier, bool *reused)
{
    *reused = false;
    auto it = waiting_.find(identifier);
    if (it != waiting_.end()) {
        while (!it->empty()) {
            QPointer<QWidget> view = it->back();
            it->pop_back();
            if (view) {
                *reused = true;
                return view;
            }
        }
    }
    const auto maker = makers_.constFind(identifier);
    if (maker == makers_.constEnd())
        return nullptr;
    return (*maker)();
}

void ReuseQueue::give(const QString &identifier, QWidget *view)
{
    waiting_[identifier].push_back(view);
}

void ReuseQueue::trim(int limit)
{
    for (auto &list : waiting_) {
        while (int(list.size()) > limit) {
            if (QWidget *view = list.front())
                delete view;
            list.erase(list.begin());
        }
    }
}

int ReuseQueue::waitingCount() const
{
    int n = 0;
    for (const auto &list : waiting_) {
        for (const auto &v : list)
            n += v ? 1 : 0;
    }
    return n;
}

}  // namespace kit
