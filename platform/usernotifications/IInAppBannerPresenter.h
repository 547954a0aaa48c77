#pragma once

#include "platform/usernotifications/NotificationAction.h"
#include "platform/usernotifications/NotificationRequest.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace usernotifications {

// Shows a fired notification inside the program's window when the desktop cannot offer its actions.
// The answer is an action identifier, or NotificationResponse's default or dismiss identifier.
class IInAppBannerPresenter {
public:
    using Answer = std::function<void(const QString &actionIdentifier)>;

    virtual ~IInAppBannerPresenter() = default;

    virtual void present(const NotificationRequest &request, const QList<NotificationAction> &actions, Answer answer) = 0;
    virtual void withdraw(const QString &requestIdentifier) = 0;
};

}  // namespace usernotifications
