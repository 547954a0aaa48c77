#pragma once

#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/View.h"

#include <QVBoxLayout>

#include <vector>

// Small helpers for the code-built nibs of the interface kit.
namespace niblayout {

inline kit::LayoutConstraintPtr eq(kit::LayoutAnchor a, kit::LayoutAnchor b, double constant = 0)
{
    return a.constraint(b, constant);
}

// Pins `view` to all sides of its superview with the given insets and activates.
inline void fill(kit::View *view, double top = 0, double left = 0, double bottom = 0, double right = 0)
{
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    kit::LayoutConstraint::activate(view->constrainSideAnchorsToSuperviewAnchors({top, left, bottom, right}));
}

// The Qt layout of `container` that host() puts a child into, with the given margins.
inline QVBoxLayout *box(kit::View *container, double top = 0, double left = 0, double bottom = 0, double right = 0)
{
    auto *layout = qobject_cast<QVBoxLayout *>(container->layout());
    if (!layout) {
        layout = new QVBoxLayout(container);
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        layout->setSpacing(0);
    }
    layout->setContentsMargins(qRound(left), qRound(top), qRound(right), qRound(bottom));
    return layout;
}

// Puts `child` into `container` through a Qt layout, so that the container takes the size the
// child asks for (a container placed by a stack view has no size of its own otherwise).
inline void host(kit::View *container, QWidget *child, double top = 0, double left = 0, double bottom = 0, double right = 0,
                 Qt::Alignment alignment = {})
{
    QVBoxLayout *layout = box(container, top, left, bottom, right);
    container->addSubview(child);
    layout->addWidget(child, 0, alignment);
}

}  // namespace niblayout
