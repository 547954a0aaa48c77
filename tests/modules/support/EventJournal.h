#pragma once

#include <QStringList>

#include <mutex>
#include <utility>

namespace moduletest {

// Both analytics sinks writing into one journal: "usage <name>", "product <name>", "usage screen <name>".
class EventJournal {
public:
    void add(const QString &line)
    {
        std::lock_guard lock(mutex_);
        lines_ << line;
    }
    QStringList take()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }

private:
    std::mutex mutex_;
    QStringList lines_;
};

}  // namespace moduletest
