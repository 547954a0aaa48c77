#pragma once

#include "platform/kit/View.h"
#include "ui/views/NavigationBarView.h"

#include <QPointer>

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
};
