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

    // Tests: no holds, nothing waiting.
    void reset();

private:
    void release();

    mutable std::mutex mutex_;
    int holds_ = 0;
    std::function<void()> waiting_;
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};
