#pragma once

#include "platform/objectstore/StoreDescription.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace objectstore {

class SqliteConnection;

// SQLite's quick check of a store file on a read-only connection of its own, on a queue of its
// own, at a bounded pace: it reads at most `pagesPerTurn` pages of the file (and its log), and
// with a CPU budget stops its turn at the first read after spending it, then waits for its next
// turn on the clock's main queue. A large file is checked over more turns, so in any second after
// the start it costs no more than a small one, and it yields to a busy main queue. Each table is
// checked in a read of its own, and a turn that ends between two waits holding none, so the log
// written meanwhile is folded into the file rather than growing until the check ends.
class IntegrityCheck : public std::enable_shared_from_this<IntegrityCheck> {
public:
    struct Pace {
        int pagesPerTurn = 200;
        double secondsBetweenTurns = 0.25;
        // CPU time of the check's thread per turn (0: none). A page of a large file costs more
        // to check than one of a small file: the pages alone would not bound the work.
        double cpuSecondsPerTurn = 0;
    };
    using Completion = std::function<void(std::optional<QString>)>;

    // Queues the check; `completion` runs on the main queue with nothing when the file is sound,
    // else the first problems found. It does not run when the check was cancelled.
    static std::shared_ptr<IntegrityCheck> start(const StoreDescription &description, Pace pace, Completion completion);
    // Waits until every check started so far has finished, each going on at full speed from now.
    static void waitForAll();

    ~IntegrityCheck();

    // Stops the check (at once when it waits for a turn) and waits until its connection is
    // closed; a check not yet begun never opens one.
    void cancel();
    // Runs the rest of the check without waiting for turns.
    void hurry();

    std::int64_t pagesRead() const;
    // The CPU time its thread has spent on it so far.
    double cpuSeconds() const;
    int turnsTaken() const;
    // True while the check waits for its next turn (or is done).
    bool isWaitingOrDone() const;
    bool isDone() const;
    // Blocks until the check waits for its next turn or is done (tests and benchmarks).
    void waitUntilWaitingOrDone() const;

    // Called by the file layer before each page it reads for this check; false ends the check.
    bool beforeRead();

private:
    IntegrityCheck(StoreDescription description, Pace pace, Completion completion);
    void run();
    // SQLite's quick check of each table in turn; the first problems found, if any.
    std::optional<QString> checkTables(SqliteConnection &c);
    // Waits for the next turn when this one's pages or CPU are spent; false once cancelled.
    bool waitBetweenStatements();
    void waitForNextTurn(std::unique_lock<std::mutex> &lock);
    void nextTurn();

    const StoreDescription description_;
    const Pace pace_;
    Completion completion_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool started_ = false;
    bool done_ = false;
    bool cancelled_ = false;
    bool hurried_ = false;
    bool waiting_ = false;
    int pagesLeftInTurn_ = 0;
    int turns_ = 0;
    std::int64_t pagesRead_ = 0;
    double cpuSeconds_ = 0;
    double runningSince_ = 0;  // thread CPU time when it last began working
};

}  // namespace objectstore
