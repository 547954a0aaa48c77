#pragma once

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/application/WindowScene.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/kit/presentation/Window.h"

#include <QCoreApplication>
#include <QSize>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace testsupport {

// The window a screen test shows its screen in, as a user meets it, and the one way such a test
// lets what it started finish. Tests reach the window through it: window->…, window.get().
// It runs on the virtual clock the test installed.
class ShownWindow {
public:
    // `drain` finishes what the fixture's own queues were given (a store's writer, a notification
    // centre); settle() runs it on each side of the clock's step.
    void setDrain(std::function<void()> drain) { drain_ = std::move(drain); }

    // A new window of `size` (belonging to `scene`, if given), not yet shown. An earlier window
    // goes as it would go on its own: nothing settles first.
    kit::Window &open(QSize size, const std::shared_ptr<kit::WindowScene> &scene = nullptr)
    {
        window_ = scene ? std::make_shared<kit::Window>(scene) : std::make_shared<kit::Window>();
        window_->resize(size);
        return *window_;
    }
    // Puts `root` in the window and shows it.
    kit::Window &show(const kit::ViewControllerPtr &root)
    {
        window_->setRootViewController(root);
        window_->makeKeyAndVisible();
        return *window_;
    }
    kit::Window &show(const kit::ViewControllerPtr &root, QSize size, const std::shared_ptr<kit::WindowScene> &scene = nullptr)
    {
        open(size, scene);
        return show(root);
    }
    // The desktop makes the window active on a later turn; focus checks need it.
    [[nodiscard]] bool waitUntilActive() const { return QTest::qWaitForWindowActive(window_.get()); }

    // Lets what the test started finish: the fixture's queues, then `seconds` on the clock (the
    // animations, transitions and timers that fall due), the events that posted, the queues again.
    void settle(double seconds = 2) const
    {
        drain();
        clock().advance(seconds);
        QCoreApplication::processEvents();
        drain();
    }
    // Lets what still moves end, then lets the window go (a test's TearDown).
    void close()
    {
        if (!window_)
            return;
        settle(5);
        window_.reset();
        QCoreApplication::processEvents();
    }
    // Lets the window go now.
    void reset() { window_.reset(); }

    kit::Window *operator->() const { return window_.get(); }
    kit::Window &operator*() const { return *window_; }
    kit::Window *get() const { return window_.get(); }
    // Where the window itself is asked for (a guard that watches it, a driver).
    operator const std::shared_ptr<kit::Window> &() const { return window_; }
    explicit operator bool() const { return bool(window_); }

private:
    void drain() const
    {
        if (drain_)
            drain_();
    }
    static dispatch::VirtualClock &clock()
    {
        auto *virtualClock = dynamic_cast<dispatch::VirtualClock *>(dispatch::currentClock().get());
        if (!virtualClock) {
            ADD_FAILURE() << "a shown window settles on the virtual clock, and none is installed";
            std::abort();
        }
        return *virtualClock;
    }

    std::shared_ptr<kit::Window> window_;
    std::function<void()> drain_;
};

}  // namespace testsupport
