#pragma once

#include "store/services/StoreProblem.h"

#include <mutex>
#include <vector>

// The store's problems of this run, in the order they came. Each is printed on the console and
// posted on the default notification centre (NotificationName::storeProblemReported, from the
// main queue, user info "kind", "message", "keptCopyPath", "offersRepair"); the scene reads
// problems() when it first appears, for those found before it was there. Thread-safe.
class StoreProblemLog {
public:
    // Records, prints and posts; a problem of a kind already told is recorded once.
    void report(const StoreProblem &problem);
    std::vector<StoreProblem> problems() const;
    bool has(StoreProblem::Kind kind) const;

private:
    mutable std::mutex mutex_;
    std::vector<StoreProblem> problems_;
};
