#pragma once

#include "store/services/StoreProblem.h"

#include <mutex>
#include <vector>

// The store's problems of this run, in the order they came. Each is printed on the console and
// posted on the default notification centre (NotificationName::storeProblemReported, from the
// main queue, user info "kind", "message", "keptCopyPath", "offersRepair" and "index", its place
// in problems()); the scene reads problems() when it first appears, for those found before it
// was there, and so knows the posts of those by their index. Thread-safe.
class StoreProblemLog {
public:
    // Records, prints and posts; a problem of a kind already told is recorded once.
    void report(const StoreProblem &problem);
    // A save that failed. Recorded, printed and (with `post`) posted unless a failed save was
    // told since the last save that went through: one alert for a run of failures, whatever
    // they are, and one again once the store could write in between. True when told now.
    bool reportSaveFailure(const StoreProblem &problem, bool post = true);
    // A save went through: the next failure is told again.
    void saveSucceeded();
    std::vector<StoreProblem> problems() const;
    bool has(StoreProblem::Kind kind) const;

private:
    void tell(const StoreProblem &problem, std::size_t index, bool post);

    mutable std::mutex mutex_;
    std::vector<StoreProblem> problems_;
    // A failed save was told and no save has gone through since.
    bool saveFailureTold_ = false;
};
