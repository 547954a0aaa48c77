/*
 * Makes the settings storyboard known to the nib registry under its name. The shared interface
 * nibs are registered first, then a factory that builds the screen inside a navigation controller.
 */
#include "modules/settings/settings/SettingsStoryboard.h"

#include "modules/settings/settings/SettingsViewController.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/InterfaceKitNibs.h"

void registerSettingsStoryboard()
{
    registerInterfaceKitNibs();
    auto &bundle = kit::NibRegistry::shared();
    // Repeated calls end here, so each build of the module may call this function.
    if (bundle.hasStoryboard(QStringLiteral("Settings")))
        return;
    bundle.registerStoryboard(QStringLiteral("Settings"), [] {
        auto navigation = std::make_shared<kit::NavigationController>(std::make_shared<SettingsViewController>());
        navigation->setNavigationBarHidden(true);
        return std::static_pointer_cast<kit::ViewController>(navigation);
    });
}
