#include "platform/kit/application/WindowScene.h"

#include "platform/kit/presentation/Window.h"

// The scene's members that reach into its windows, on the floor that has them.

namespace kit {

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

}  // namespace kit
