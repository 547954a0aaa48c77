#pragma once

#include "tests/support/doubles/RecordingNotificationCenter.h"
#include "platform/dispatch/VirtualClock.h"
#include "support/ConsoleCapture.h"

#include "ScopedTimeZone.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

namespace storenotificationtests {

inline foundation::Date utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return foundation::Date::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()));
}

// 08:00 on a summer Monday in Berlin, a recording centre, the console captured.
class RecordingCenterTest : public ::testing::Test {
protected:
    RecordingCenterTest() : clock_(utc(2026, 6, 15, 6, 0)) {}

    // Lets the centre answer, then the main queue run, then the centre answer what that added.
    void settle()
    {
        center_->waitUntilIdle();
        clock_->runPending();
        center_->waitUntilIdle();
    }

    ScopedTimeZone berlin_{"Europe/Berlin"};
    dispatch::ScopedVirtualClock clock_;
    ConsoleCapture console_;
    std::shared_ptr<usernotifications::RecordingNotificationCenter> center_ =
        std::make_shared<usernotifications::RecordingNotificationCenter>();
};

}  // namespace storenotificationtests
