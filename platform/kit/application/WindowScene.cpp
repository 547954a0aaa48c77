/*
 * Keeps the scene's windows as plain, non-owning pointers in the order added, so a window has to
 * be removed before it is destroyed.
 */
#include "platform/kit/application/WindowScene.h"

#include <algorithm>

namespace kit {

WindowScene::WindowScene(SceneSession session)
    : Scene(std::move(session))
{
}

void WindowScene::addWindow(Window *window)
{
    windows_.push_back(window);
}

void WindowScene::removeWindow(Window *window)
{
    // Removing a window that is not listed does nothing.
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

}  // namespace kit
