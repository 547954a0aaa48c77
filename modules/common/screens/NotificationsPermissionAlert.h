#pragma once

#include <memory>

namespace kit {
class AlertController;
}

// The alert shown when reminders are asked for but the desktop does not allow them: Cancel and,
// where the desktop has notification settings, a button that opens them.
std::shared_ptr<kit::AlertController> makeNotificationsPermissionAlert();
