#include "platform/kit/application/WindowScene.h"

#include "platform/kit/presentation/Window.h"

#include <algorithm>

namespace kit {

WindowScene::WindowScene(SceneSession session)
    : Scene(std::move(session))
{
}

WindowScene::~WindowScene()
{
    for (Window *w : windows_)
        w->scene_.reset();
}

std::vector<std::shared_ptr<Window>> WindowScene::windows() const
{
    std::vector<std::shared_ptr<Window>> list;
    for (Window *w : windows_) {
        if (auto strong = w->weak_from_this().lock())
            list.push_back(strong);
    }
    return list;
}

void WindowScene::addWindow(Window *window)
{
    windows_.push_back(window);
}

void WindowScene::removeWindow(Window *window)
{
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

}  // namespace kit
