#pragma once

#include "platform/kit/application/Scene.h"
#include "platform/kit/application/Titlebar.h"

#include <memory>
#include <vector>

namespace kit {

class Window;

// A scene shown in windows. Its members that reach into them are defined with them, in
// presentation/WindowScene+Windows.cpp.
class WindowScene : public Scene {
public:
    explicit WindowScene(SceneSession session);
    ~WindowScene() override;

    // Its live windows, oldest first.
    std::vector<std::shared_ptr<Window>> windows() const;
    Titlebar &titlebar() { return titlebar_; }
    const Titlebar &titlebar() const { return titlebar_; }

private:
    friend class Window;
    void addWindow(Window *window);
    void removeWindow(Window *window);

    std::vector<Window *> windows_;
    Titlebar titlebar_;
};

using WindowScenePtr = std::shared_ptr<WindowScene>;

}  // namespace kit
