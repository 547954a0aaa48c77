/*
 * The ways out of the settings screen to further screens; the theme screen also takes along a
 * delegate to report to.
 */
#pragma once

#include "modules/settings/appearance/AppearanceViewControllerDelegate.h"

#include <memory>

class ISettingsRouter {
public:
    virtual ~ISettingsRouter() = default;
    virtual void openAcknowledgments() = 0;
    virtual void openAppearance(std::shared_ptr<AppearanceViewControllerDelegate> delegate) = 0;
};
