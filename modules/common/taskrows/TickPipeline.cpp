#include "modules/common/taskrows/TickPipeline.h"

#include "platform/foundation/Strings.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/View.h"
#include "platform/kit/views/ViewAnimation.h"
#include "platform/foundation/Uuid.h"
#include "store/services/NotificationNames.h"
#include "store/model/Task.h"
#include "store/model/TaskQueries.h"
#include "ui/taskrow/CheckCell.h"

namespace {

bool storedDone(const objectstore::ContextPtr &context, const QUuid &taskId)
{
    if (!context)
        return false;
    objectstore::Error error;
    const auto found = context->fetchAs<Task>(TaskQueries::taskWithId(taskId), &error);
    return !found.empty() && found.front()->isDone();
}

}  // namespace

void TickPipeline::configure(objectstore::ContextPtr viewContext, Write write, Undo undo)
{
    viewContext_ = std::move(viewContext);
    write_ = std::move(write);
    undo_ = std::move(undo);
}

void TickPipeline::setBannerView(kit::View *container)
{
    bannerView_ = container;
}

void TickPipeline::tap(CheckCell &cell, const Task &task)
{
    const QUuid taskId = task.taskId();
    if (taskId.isNull() || !write_)
        return;
    const QString name = task.name().value_or(QString());

    // A second tap while the tick still waits takes it back: nothing reaches the store.
    if (pending_.cancel(taskId)) {
        cell.setChecked(false);
        cell.setTitle(name, false);
        // Its banner goes at once, as after Undo: it would offer to undo a tick that is gone.
        if (bannerTaskId_ == taskId) {
            bannerTaskId_.reset();
            hideBanner(false);
        }
        return;
    }

    const bool wasDone = task.isDone();
    cell.setChecked(!wasDone);
    if (wasDone) {
        // Reopening is sent at once and leaves the banner with the tick it belongs to.
        cell.setTitle(name, false);
        write_(taskId, false);
        return;
    }

    QPointer<CheckCell> row = &cell;
    kit::ViewAnimation::animate(delay, [row] {
        if (row)
            row->dimTitle();
    });
    // The task service passes over a task that is gone from the store by then.
    pending_.schedule(taskId, delay, [write = write_, taskId] { write(taskId, true); });
    if (undo_) {
        bannerTaskId_ = taskId;
        bannerTaskName_ = name;
        showBanner();
    }
}

bool TickPipeline::undo()
{
    hideBanner(false);
    const auto bannered = std::exchange(bannerTaskId_, std::nullopt);
    if (!bannered)
        return false;
    // The banner is gone: a reader hears that the undo was done, and of which task.
    kit::announceNotice(bannerView_, foundation::localized(QStringLiteral("kUndone")).arg(bannerTaskName_));
    if (pending_.cancel(*bannered))
        return true;
    if (undo_)
        undo_(*bannered);
    return false;
}

void TickPipeline::showBanner()
{
    banner_.show(bannerView_);
}

void TickPipeline::hideBanner(bool animated)
{
    banner_.hide(bannerView_, animated);
}

foundation::NotificationCenter::Token
TickPipeline::observeFailedSaves(std::function<void(const QList<QUuid> &taskIds)> handler)
{
    // Posted on the main queue.
    return foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationName::storeSaveFailed(), [handler = std::move(handler)](const foundation::Notification &n) {
            QList<QUuid> taskIds;
            for (const QString &id : n.userInfo.value(QStringLiteral("taskIds")).toStringList())
                if (const auto parsed = foundation::parseUuid(id))
                    taskIds << *parsed;
            handler(taskIds);
        });
}

void TickPipeline::saveFailed(const QList<QUuid> &taskIds)
{
    if (!bannerTaskId_ || pending_.contains(*bannerTaskId_) || !taskIds.contains(*bannerTaskId_))
        return;
    // The failed save may have been another change of a task whose tick did land.
    if (storedDone(viewContext_, *bannerTaskId_))
        return;
    bannerTaskId_.reset();
    hideBanner(false);
}
