/*
 * Builds the widget frame of a screen, a fixed-height bar container above the content, and
 * supplies the navigation bar and an empty placeholder view. Everything is made with plain new, so
 * lifetime rests on Qt's parent and child ownership.
 */
#include "modules/common/screens/ScreenSkeleton.h"

#include "platform/kit/views/LayoutConstraint.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

#include <QVBoxLayout>

ScreenSkeleton ScreenSkeleton::make(QWidget *content)
{
    ScreenSkeleton s;
    // The root has no parent, so whoever receives the skeleton must take it over; its children go
    // with it.
    s.root = new kit::View;
    s.root->resize(420, 640);
    s.root->setBackgroundColor(kit::Color::systemBackground());
    s.navigationBarContainerView = new kit::View;
    s.navigationBarContainerView->setObjectName(QStringLiteral("navigationBarContainerView"));
    s.navigationBarContainerView->setFixedHeight(int(barHeight));
    // A plain column: the bar's height is fixed, the content takes the rest.
    auto *column = new QVBoxLayout(s.root);
    // Qt would otherwise add the style's own margins and spacing around the bar.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    s.root->addSubview(s.navigationBarContainerView);
    column->addWidget(s.navigationBarContainerView);
    if (content) {
        s.root->addSubview(content);
        // With no content the column holds the bar alone.
        column->addWidget(content, 1);
    }
    return s;
}

NavigationBarView *ScreenSkeleton::installNavigationBar(kit::View &container)
{
    auto *bar = kit::View::loadFromNib<NavigationBarView>();
    // Pinned to the container's four sides with zero insets.
    niblayout::host(&container, bar);
    return bar;
}

kit::View *ScreenSkeleton::emptyView()
{
    // Also parentless: the caller has to place or delete it.
    auto *view = new kit::View;
    view->resize(0, 0);
    return view;
}
