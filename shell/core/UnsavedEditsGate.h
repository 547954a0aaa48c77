#pragma once

#include <functional>
#include <memory>
#include <mutex>

// Holds URLs back while an editor with unsaved changes is open, so a link clicked elsewhere
// cannot throw the user's typing away. The editor takes a hold while it has changes and
// drops it when it closes (Save or Close); what waited then runs on the main queue.
class UnsavedEditsGate {
public:
    using Hold = std::shared_ptr<void>;

    static UnsavedEditsGate &shared();

    // Held until the last copy of the returned value is released.
    [[nodiscard]] Hold hold();
    // True while an editor with unsaved changes is open.
    bool hasUnsavedChanges() const;
    // Runs `work` now when nothing is held; otherwise once the holds end. A later deferred
    // work replaces an earlier one: only the last URL the user sent is opened.
    void whenClear(std::function<void()> work);

    // A second way to know of unsaved changes: asked whenever the gate decides. Whoever sets it
    // calls recheck() when its answer may have turned false.
    void setProbe(std::function<bool()> probe);
    void recheck();
    // Tests: no holds, nothing waiting.
    void reset();

private:
    void release();
    bool blockedLocked() const { return holds_ > 0 || (probe_ && probe_()); }

    mutable std::mutex mutex_;
    int holds_ = 0;
    std::function<void()> waiting_;
    std::function<bool()> probe_;
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};
