/*
 * Builds the permission alert and returns it without presenting it, so that any screen can show it
 * over itself. Whether the settings button is there is decided once, at the time of building.
 */
#include "modules/common/screens/NotificationsPermissionAlert.h"

#include "platform/foundation/Strings.h"
#include "platform/kit/application/NotificationSettings.h"
#include "platform/kit/presentation/AlertController.h"

std::shared_ptr<kit::AlertController> makeNotificationsPermissionAlert()
{
    const auto alert =
        std::make_shared<kit::AlertController>(foundation::localized(QStringLiteral("kNotificationsPermissionAlertTitle")),
                                               QString(), kit::AlertController::Style::alert);
    // No handler is given, since refusing has nothing to undo or store.
    alert->addAction(std::make_shared<kit::AlertAction>(foundation::localized(QStringLiteral("kNotificationsPermissionCancel")),
                                                        kit::AlertAction::Style::cancel));
    // A button that could open nothing is left out.
    if (kit::NotificationSettings::canOpen())
        alert->addAction(std::make_shared<kit::AlertAction>(
            foundation::localized(QStringLiteral("kNotificationsPermissionSettings")), kit::AlertAction::Style::defaultStyle,
            [](kit::AlertAction &) { kit::NotificationSettings::open(); }));
    // The caller receives the alert complete and has only to present it.
    return alert;
}
