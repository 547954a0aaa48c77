#pragma once

#include "platform/dispatch/WorkItem.h"

#include <functional>

namespace dispatch {

enum class QualityOfService { userInteractive, userInitiated, defaultQoS, utility, background };

// A dispatch queue: the main queue (the Qt GUI thread) or a global concurrent queue.
class Queue {
public:
    static Queue &main();
    static Queue &global(QualityOfService qos = QualityOfService::defaultQoS);

    void async(std::function<void()> block);
    void async(const WorkItemPtr &item);
    void asyncAfter(double delaySeconds, std::function<void()> block);
    void asyncAfter(double delaySeconds, const WorkItemPtr &item);
    // Runs `block` on this queue and waits. On the main queue from the main thread it runs inline.
    void sync(const std::function<void()> &block);

    bool isMain() const { return isMain_; }
    // True when the calling thread is the main (GUI) thread.
    static bool isMainThread();

private:
    Queue(bool isMain, QualityOfService qos) : isMain_(isMain), qos_(qos) {}
    bool isMain_;
    QualityOfService qos_;
};

}  // namespace dispatch
