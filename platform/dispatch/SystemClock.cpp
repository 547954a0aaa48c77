/*
 * Reads the system clock in whole microseconds and hands delayed blocks to the Qt application's
 * event loop.
 */
#include "platform/dispatch/SystemClock.h"

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cmath>

namespace dispatch {

foundation::Date SystemClock::now() const
{
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return foundation::Date::fromMicrosecondsSince1970(us);
}

void SystemClock::scheduleOnMain(double delaySeconds, std::function<void()> block)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;  // no event loop to run it on
    // Rounded up, so a short positive delay does not become zero: 0.0004 s gives 1 ms.
    const int ms = delaySeconds <= 0 ? 0 : int(std::ceil(delaySeconds * 1000.0));
    // Queued, so a call from another thread reaches the application object's thread, and even a
    // zero delay does not run inside this call.
    QMetaObject::invokeMethod(
        app,
        [app, ms, block = std::move(block)]() mutable {
            if (ms == 0)
                block();
            else
                QTimer::singleShot(ms, Qt::PreciseTimer, app, std::move(block));
        },
        Qt::QueuedConnection);
}

}  // namespace dispatch
