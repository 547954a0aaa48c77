#pragma once

#include "platform/usernotifications/IInAppBannerPresenter.h"

#include <QList>
#include <QString>

#include <functional>
#include <mutex>

namespace usernotifications {

// Keeps the banners it is asked to show until someone answers them; the window's banner
// widget replaces it once there is one.
class RecordingBannerPresenter final : public IInAppBannerPresenter {
public:
    struct Banner {
        NotificationRequest request;
        QList<NotificationAction> actions;
        Answer answer;
    };

    void present(const NotificationRequest &request, const QList<NotificationAction> &actions, Answer answer) override;
    void withdraw(const QString &requestIdentifier) override;

    QList<Banner> banners() const;
    // Answers the showing banner of `requestIdentifier`; false when none shows.
    bool answer(const QString &requestIdentifier, const QString &actionIdentifier);
    // Called after each present (tests wait on it).
    void setOnPresent(std::function<void(const Banner &)> callback);

private:
    mutable std::mutex mutex_;
    QList<Banner> banners_;
    std::function<void(const Banner &)> onPresent_;
};

}  // namespace usernotifications
