#pragma once

#include "platform/kit/controls/Button.h"
#include "platform/kit/views/View.h"
#include "platform/kit/presentation/ViewController.h"
#include "ui/views/NavigationBarView.h"

#include <QPointer>

#include <memory>

// The frame the settings screens share: a bar container along the top and the content
// below it, on the screen background.
struct ScreenSkeleton {
    static constexpr double barHeight = 56;

    QPointer<kit::View> root;
    QPointer<kit::View> navigationBarContainerView;

    // A new root view with its bar container; `content` (may be null) fills the rest.
    static ScreenSkeleton make(QWidget *content);
    // Loads the bar from its nib and pins it into the container.
    static NavigationBarView *installNavigationBar(kit::View &container);
    // A table header or footer that takes no room.
    static kit::View *emptyView();

    // Runs `action` on `screen` when `button` is tapped; the button holds the screen weakly,
    // so a tap after the screen is gone does nothing.
    template <typename Screen>
    static void onTap(kit::Button &button, Screen &screen, void (Screen::*action)())
    {
        std::weak_ptr<kit::ViewController> weak = screen.weak_from_this();
        button.addTarget([weak, action] {
            if (auto me = std::static_pointer_cast<Screen>(weak.lock()))
                (me.get()->*action)();
        });
    }
};
