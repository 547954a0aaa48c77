/*
 * Installs three process-wide hooks that assign accessibility identifiers when a controller's view
 * has loaded, a view wakes from its nib, or a navigation item's buttons change.
 */
#include "ui/accessibility/Swizzler.h"

#include "platform/kit/presentation/NavigationItem.h"
#include "platform/kit/views/View.h"
#include "platform/kit/presentation/ViewController.h"
#include "ui/accessibility/Accessible.h"

Swizzler &Swizzler::shared()
{
    static Swizzler swizzler;
    return swizzler;
}

void Swizzler::performSwizzlingsIfNeeded()
{
    // A second call changes nothing until resetForTesting() has cleared the flag.
    if (isSwizzled)
        return;
    // Each hook runs after the kit's own step has finished.
    kit::ViewController::setViewDidLoadHook(
        [](kit::ViewController &viewController) { recursivelyUpdateAccessibilityIdentifiers(viewController); });
    kit::View::setAwakeFromNibHook([](kit::View &view) { recursivelyUpdateAccessibilityIdentifiers(&view); });
    kit::NavigationItem::setBarButtonItemHook(
        [](kit::NavigationItem &navigationItem) { setupAccessibilityIdentifiers(navigationItem); });
    isSwizzled = true;
}

void Swizzler::resetForTesting()
{
    // Hooks and flag are cleared together; with the flag left set, the next install would return
    // early and leave no hooks.
    kit::ViewController::setViewDidLoadHook(nullptr);
    kit::View::setAwakeFromNibHook(nullptr);
    kit::NavigationItem::setBarButtonItemHook(nullptr);
    isSwizzled = false;
}
