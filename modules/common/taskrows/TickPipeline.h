#pragma once

#include "modules/common/taskrows/PendingTicks.h"
#include "modules/common/taskrows/UndoBanner.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/objectstore/Context.h"

#include <QPointer>
#include <QUuid>

#include <functional>
#include <optional>

class CheckCell;
class Task;
namespace kit { class View; }

// The road of a tick on every screen with task rows. The check shows at once and the title
// dims; the store hears of it 0.2 s later, unless a second tap on the same task takes the tick
// back first. A screen with a banner shows it for the latest tick and offers to undo that one.
//
// The waiting write holds only what the screen hands in as `write`, never the screen: a tick
// reaches the store even when its screen closes within the delay; the task service reports
// nothing for a task that is gone from the store by then. A tick the store could not save is
// undone on the screen: the screen draws its rows from the store again and tells the pipeline
// (saveFailed), which takes down a banner that would offer to undo a completion never stored.
class TickPipeline {
public:
    static constexpr double delay = 0.2;

    // Sends (task id, done) to the screen's interactor. Must not hold the screen strongly.
    using Write = std::function<void(const QUuid &taskId, bool isDone)>;
    // Reverses the completion of a task whose tick already reached the store.
    using Undo = std::function<void(const QUuid &taskId)>;

    TickPipeline() = default;
    TickPipeline(const TickPipeline &) = delete;
    TickPipeline &operator=(const TickPipeline &) = delete;

    // Without `undo` the screen has no banner.
    void configure(objectstore::ContextPtr viewContext, Write write, Undo undo = {});
    // The view that shows and hides as the banner.
    void setBannerView(kit::View *container);

    // The user tapped the check of the task's row.
    void tap(CheckCell &cell, const Task &task);
    // The banner's button. True when it took back a tick that still waited, so the screen
    // draws that row open again; otherwise the written tick is reversed in the store.
    bool undo();
    void showBanner();
    void hideBanner(bool animated);
    // A save of these tasks failed (NotificationName::storeSaveFailed). The banner goes when its
    // task is among them and is not done in the store; a tick still waiting is left alone.
    void saveFailed(const QList<QUuid> &taskIds);
    // Calls `handler` with the task ids of every save that fails while the token lives (on the
    // main queue). The handler must not hold its screen strongly.
    [[nodiscard]] static foundation::NotificationCenter::Token
    observeFailedSaves(std::function<void(const QList<QUuid> &taskIds)> handler);

    bool isPending(const QUuid &taskId) const { return pending_.contains(taskId); }
    std::optional<QUuid> bannerTaskId() const { return bannerTaskId_; }

private:
    objectstore::ContextPtr viewContext_;
    Write write_;
    Undo undo_;
    QPointer<kit::View> bannerView_;
    PendingTicks pending_;
    UndoBanner banner_;
    // The task whose tick put the banner up: undo acts on it and on nothing else.
    std::optional<QUuid> bannerTaskId_;
    QString bannerTaskName_;  // said when the tick is undone
};
