#pragma once

#include "platform/foundation/Console.h"

#include <QString>
#include <QStringList>

#include <mutex>

// The console lines printed while the object lives, from whichever thread prints them.
class ConsoleCapture {
public:
    ConsoleCapture()
    {
        foundation::setPrintSink([this](const QString &line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_ << line;
        });
    }
    ~ConsoleCapture() { foundation::setPrintSink(nullptr); }
    ConsoleCapture(const ConsoleCapture &) = delete;
    ConsoleCapture &operator=(const ConsoleCapture &) = delete;

    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    // The lines since the last call, and forgets them.
    QStringList take()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        QStringList taken;
        taken.swap(lines_);
        return taken;
    }

private:
    mutable std::mutex mutex_;
    QStringList lines_;
};
