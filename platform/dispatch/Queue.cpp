/*
 * Routes blocks to the main thread or to Qt's global thread pool. Main-queue work goes to the
 * clock when that is virtual, and otherwise to the application's event loop. Global queues share
 * one pool and differ only in priority. Delays on either kind are timed by the clock.
 */
#include "platform/dispatch/Queue.h"

#include "platform/dispatch/Clock.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

namespace dispatch {

namespace {
int priorityOf(QualityOfService qos)
{
    switch (qos) {
    case QualityOfService::userInteractive: return 4;
    case QualityOfService::userInitiated: return 3;
    case QualityOfService::defaultQoS: return 2;
    case QualityOfService::utility: return 1;
    case QualityOfService::background: return 0;
    }
    return 2;
}
}  // namespace

Queue &Queue::main()
{
    static Queue q(true, QualityOfService::userInteractive);
    return q;
}

Queue &Queue::global(QualityOfService qos)
{
    // Indexed by the enum's value, so the order must match QualityOfService: utility is 3 and
    // picks the fourth queue.
    static Queue queues[] = {Queue(false, QualityOfService::userInteractive), Queue(false, QualityOfService::userInitiated),
                             Queue(false, QualityOfService::defaultQoS), Queue(false, QualityOfService::utility),
                             Queue(false, QualityOfService::background)};
    return queues[int(qos)];
}

bool Queue::isMainThread()
{
    // Without an application object this is false on every thread.
    QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void Queue::async(std::function<void()> block)
{
    if (isMain_) {
        Clock &c = clock();
        if (c.isVirtual()) {
            c.scheduleOnMain(0, std::move(block));
            return;
        }
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, std::move(block), Qt::QueuedConnection);
        return;
    }
    QThreadPool::globalInstance()->start(std::move(block), priorityOf(qos_));
}

void Queue::async(const WorkItemPtr &item)
{
    async([item] { item->perform(); });
}

void Queue::asyncAfter(double delaySeconds, std::function<void()> block)
{
    if (isMain_) {
        clock().scheduleOnMain(delaySeconds, std::move(block));
        return;
    }
    const int priority = priorityOf(qos_);
    // The clock fires on the main queue, where the block is only handed to the pool. The lambda is
    // mutable so that the block can be moved out.
    clock().scheduleOnMain(delaySeconds, [priority, block = std::move(block)]() mutable {
        QThreadPool::globalInstance()->start(std::move(block), priority);
    });
}

void Queue::asyncAfter(double delaySeconds, const WorkItemPtr &item)
{
    asyncAfter(delaySeconds, [item] { item->perform(); });
}

void Queue::sync(const std::function<void()> &block)
{
    // A global queue's block runs on the calling thread, not in the pool. On the main thread a
    // blocking connection to itself would deadlock, so the block runs inline.
    if (!isMain_ || isMainThread()) {
        block();
        return;
    }
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        block();
        return;
    }
    // Capturing by reference works because the call returns only after the block has run.
    QMetaObject::invokeMethod(app, [&block] { block(); }, Qt::BlockingQueuedConnection);
}

}  // namespace dispatch
