#pragma once

namespace kit {

// The desktop title bar of a window scene.
struct Titlebar {
    enum class TitleVisibility { visible = 0, hidden = 1 };
    TitleVisibility titleVisibility = TitleVisibility::visible;
    bool hasToolbar = false;
};

}  // namespace kit
