/*
 * Banners live in one list guarded by a mutex, so present, withdraw and answer may come from
 * different threads. Callbacks are taken out under the lock and run after its release, so they may
 * call back into this object. An answered banner leaves the list before its Answer runs, so
 * answering the same identifier again finds nothing unless it was presented anew.
 */
#include "platform/usernotifications/RecordingBannerPresenter.h"

namespace usernotifications {

void RecordingBannerPresenter::present(const NotificationRequest &request, const QList<NotificationAction> &actions,
                                       Answer answer)
{
    Banner banner{request, actions, std::move(answer)};
    std::function<void(const Banner &)> callback;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // One banner per request: a newer one takes the place of the old.
        banners_.removeIf([&](const Banner &b) { return b.request.identifier == request.identifier; });
        banners_.append(banner);
        // Copied rather than called here: std::mutex is not recursive, so a callback that calls
        // banners() or answer() would deadlock under the lock.
        callback = onPresent_;
    }
    if (callback)
        callback(banner);
}

void RecordingBannerPresenter::withdraw(const QString &requestIdentifier)
{
    std::lock_guard<std::mutex> lock(mutex_);
    banners_.removeIf([&](const Banner &b) { return b.request.identifier == requestIdentifier; });
}

QList<RecordingBannerPresenter::Banner> RecordingBannerPresenter::banners() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return banners_;
}

bool RecordingBannerPresenter::answer(const QString &requestIdentifier, const QString &actionIdentifier)
{
    Answer answer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (qsizetype i = 0; i < banners_.size(); ++i) {
            if (banners_[i].request.identifier == requestIdentifier) {
                answer = banners_[i].answer;
                banners_.removeAt(i);
                break;
            }
        }
    }
    if (!answer)
        return false;
    answer(actionIdentifier);
    return true;
}

void RecordingBannerPresenter::setOnPresent(std::function<void(const Banner &)> callback)
{
    std::lock_guard<std::mutex> lock(mutex_);
    onPresent_ = std::move(callback);
}

}  // namespace usernotifications
