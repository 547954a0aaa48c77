#pragma once

#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/View.h"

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

}  // namespace niblayout
