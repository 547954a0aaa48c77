/*
 * Reaches the application's windows to raise one or override their theme, and finds the view
 * controller that is on top. rootVC gives a starting point from the first scene; the two recursive
 * searches start from whatever base they are passed and go down through containers and presented
 * controllers until nothing lies further in.
 */
#include "platform/kit/application/Application.h"

#include "platform/kit/application/WindowScene.h"
#include "platform/kit/presentation/NavigationContainer.h"
#include "platform/kit/presentation/TabBarContainer.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/kit/presentation/Window.h"

// The program's members that walk its windows and view controllers, on the floor that has them.

namespace kit {

std::vector<std::shared_ptr<Window>> Application::windows() const
{
    return Window::allWindows();
}

void Application::bringWindowForward()
{
    for (const auto &w : windows()) {
        // Stops at the first window on screen, so the others keep their place.
        if (w->isOnScreen()) {
            w->raise();
            w->activateWindow();
            break;
        }
    }
}

void Application::overrideTheme(UserInterfaceStyle style)
{
    if (!supportsMultipleScenes()) {
        for (const auto &w : windows())
            w->setOverrideUserInterfaceStyle(style);
        return;
    }
    // With several scenes the windows are reached through their scenes, and a scene that is not a
    // window scene is skipped.
    for (const auto &scene : scenes_) {
        auto windowScene = std::dynamic_pointer_cast<WindowScene>(scene);
        if (!windowScene)
            continue;
        for (const auto &w : windowScene->windows())
            w->setOverrideUserInterfaceStyle(style);
    }
}

std::shared_ptr<ViewController> Application::rootVC() const
{
    if (scenes_.empty())
        return nullptr;
    auto windowScene = std::dynamic_pointer_cast<WindowScene>(scenes_.front());
    if (!windowScene)
        return nullptr;
    const auto windows = windowScene->windows();
    return windows.empty() ? nullptr : windows.front()->rootViewController();
}

std::shared_ptr<ViewController> Application::topViewController(const std::shared_ptr<ViewController> &base)
{
    if (!base)
        return nullptr;
    if (auto *navigation = dynamic_cast<NavigationContainer *>(base.get())) {
        auto visible = navigation->visibleViewController();
        // With nothing visible the answer is null, not the navigation container.
        return visible ? topViewController(visible) : nullptr;
    }
    if (auto *tabs = dynamic_cast<TabBarContainer *>(base.get())) {
        // With no tab selected, the search falls through to what the tab container presents, and
        // then to the container itself.
        if (auto selected = tabs->selectedViewController())
            return topViewController(selected);
    }
    if (auto presented = base->presentedViewController())
        return topViewController(presented);
    return base;
}

std::shared_ptr<ViewController> Application::topFirstLevelViewController(const std::shared_ptr<ViewController> &base)
{
    if (!base)
        return nullptr;
    // Stops at the navigation container instead of entering it. For tabs holding a navigation
    // container that shows a page, this returns the navigation container where topViewController
    // goes on to the page.
    if (dynamic_cast<NavigationContainer *>(base.get()))
        return base;
    if (auto *tabs = dynamic_cast<TabBarContainer *>(base.get())) {
        if (auto selected = tabs->selectedViewController())
            return topFirstLevelViewController(selected);
    }
    if (auto presented = base->presentedViewController())
        return topFirstLevelViewController(presented);
    return base;
}

}  // namespace kit
