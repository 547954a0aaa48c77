/*
 * Hands out reusable views by identifier: first one waiting in this queue, then one from a store
 * that all queues share by kind, then a new one from the registered maker. Views given back wait
 * in their queue; when the queue is destroyed, those whose maker names a kind move to the shared
 * store, up to a limit. Views are held through QPointer, so one destroyed elsewhere reads as null
 * and is passed over.
 */
#include "platform/kit/lists/ReuseQueue.h"

#include <algorithm>

namespace kit {

namespace {

// Kept views live under one hidden widget that is never shown, so they reach no window, no
// focus chain and no screen reader. It is left to the end of the program with them.
QWidget *keeper()
{
    static QPointer<QWidget> holder;
    if (!holder) {
        holder = new QWidget;
        holder->setObjectName(QStringLiteral("kit.ReuseQueue.kept"));
        holder->setAttribute(Qt::WA_DontShowOnScreen);
    }
    return holder;
}

QHash<QString, std::vector<QPointer<QWidget>>> &kept()
{
    static QHash<QString, std::vector<QPointer<QWidget>>> views;
    return views;
}

}  // namespace

ReuseQueue::~ReuseQueue()
{
    // Views not kept go with their parent.
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        const auto maker = makers_.constFind(it.key());
        if (maker == makers_.constEnd() || maker->kind.isEmpty())
            continue;
        auto &list = kept()[maker->kind];
        // Entries whose view is gone are dropped first, so they do not count against keptLimit.
        std::erase_if(list, [](const QPointer<QWidget> &v) { return v.isNull(); });
        for (const QPointer<QWidget> &view : *it) {
            if (!view || int(list.size()) >= keptLimit)
                continue;
            view->hide();
            // Leaving the old parent saves the view from being destroyed with it.
            view->setParent(keeper());
            list.push_back(view);
        }
    }
}

void ReuseQueue::registerMaker(const QString &identifier, Maker maker, const QString &kind)
{
    makers_.insert(identifier, Registration{std::move(maker), kind});
}

QWidget *ReuseQueue::take(const QString &identifier, Source *source)
{
    *source = Source::waiting;
    auto it = waiting_.find(identifier);
    if (it != waiting_.end()) {
        while (!it->empty()) {
            // The last view given comes out first; entries that have become null are used up on
            // the way.
            QPointer<QWidget> view = it->back();
            it->pop_back();
            if (view)
                return view;
        }
    }
    const auto maker = makers_.constFind(identifier);
    if (maker == makers_.constEnd())
        return nullptr;
    if (!maker->kind.isEmpty()) {
        auto found = kept().find(maker->kind);
        while (found != kept().end() && !found->empty()) {
            QPointer<QWidget> view = found->back();
            found->pop_back();
            if (view) {
                *source = Source::kept;
                return view;
            }
        }
    }
    *source = Source::made;
    return maker->make();
}

void ReuseQueue::give(const QString &identifier, QWidget *view)
{
    waiting_[identifier].push_back(view);
}

void ReuseQueue::trim(int limit)
{
    for (auto &list : waiting_) {
        while (int(list.size()) > limit) {
            // The oldest goes first, since take() works from the back: with five waiting and a
            // limit of two, the first three are destroyed.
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

std::vector<QWidget *> ReuseQueue::waitingViews() const
{
    std::vector<QWidget *> views;
    for (const auto &list : waiting_) {
        for (const auto &v : list)
            if (v)
                views.push_back(v);
    }
    return views;
}

int ReuseQueue::keepSpares(const QString &kind, const Maker &make, int count, int atMostNow)
{
    if (kind.isEmpty() || !make)
        return 0;
    auto &list = kept()[kind];
    std::erase_if(list, [](const QPointer<QWidget> &v) { return v.isNull(); });
    int made = 0;
    // Both bounds hold at once: a count of 60 stops at 40 kept, and with atMostNow 3 it takes
    // several calls to get there, so the cost can be spread.
    while (int(list.size()) < std::min(count, keptLimit) && made < atMostNow) {
        QWidget *view = make();
        if (!view)
            break;
        ++made;
        view->hide();
        view->setParent(keeper());
        list.push_back(view);
    }
    return made;
}

int ReuseQueue::keptCount(const QString &kind)
{
    int n = 0;
    // value() gives a copy, so asking about an unknown kind adds no entry to the store.
    for (const auto &v : kept().value(kind))
        n += v ? 1 : 0;
    return n;
}

}  // namespace kit
