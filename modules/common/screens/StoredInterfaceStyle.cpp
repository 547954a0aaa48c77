/*
 * Turns the stored theme string into a theme and then into an interface style, and pushes a style
 * onto screens that are already open. Reading goes default, ThemeAppearance, UserInterfaceStyle,
 * and at each step whatever is not light or dark ends as unspecified. Pushing sets the
 * application's theme first, then walks every window's controllers through their children and
 * presented screens, with one list of visited controllers shared by the whole walk.
 */
#include "modules/common/screens/StoredInterfaceStyle.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/kit/presentation/Window.h"
#include "store/model/UserDefaultsKeys.h"

#include <algorithm>
#include <vector>

ThemeAppearance StoredInterfaceStyle::theme()
{
    return theme(foundation::UserDefaults::standard().string(QString::fromLatin1(UserDefaultsKeys::userInterfaceStyle)));
}

ThemeAppearance StoredInterfaceStyle::theme(const std::optional<QString> &stored)
{
    // An empty optional equals no raw value, so a default that was never written falls through to
    // unspecified, just as an unknown string does.
    if (stored == rawValue(ThemeAppearance::systemLight))
        return ThemeAppearance::systemLight;
    if (stored == rawValue(ThemeAppearance::systemDark))
        return ThemeAppearance::systemDark;
    return ThemeAppearance::unspecified;
}

kit::UserInterfaceStyle StoredInterfaceStyle::style(ThemeAppearance theme)
{
    switch (theme) {
    case ThemeAppearance::systemLight: return kit::UserInterfaceStyle::light;
    case ThemeAppearance::systemDark: return kit::UserInterfaceStyle::dark;
    case ThemeAppearance::unspecified: break;
    }
    return kit::UserInterfaceStyle::unspecified;
}

namespace {
void restyle(const std::shared_ptr<kit::ViewController> &controller, kit::UserInterfaceStyle style,
             std::vector<kit::ViewController *> &seen)
{
    // A presented controller may be reachable from several controllers of one tree; the visited
    // list restyles it once and ends the recursion even if the links form a ring.
    if (!controller || std::find(seen.begin(), seen.end(), controller.get()) != seen.end())
        return;
    seen.push_back(controller.get());
    // An override of unspecified marks a screen that follows its window, so it is passed over,
    // though its children are still visited.
    if (controller->overrideUserInterfaceStyle() != kit::UserInterfaceStyle::unspecified)
        controller->setOverrideUserInterfaceStyle(style);
    for (const auto &child : controller->children())
        restyle(child, style, seen);
    restyle(controller->presentedViewController(), style, seen);
}
}  // namespace

void StoredInterfaceStyle::applyToOpenScreens(ThemeAppearance theme)
{
    const kit::UserInterfaceStyle s = style(theme);
    kit::Application::shared().overrideTheme(s);
    std::vector<kit::ViewController *> seen;
    for (const auto &window : kit::Application::shared().windows())
        restyle(window->rootViewController(), s, seen);
}
