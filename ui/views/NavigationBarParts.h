#pragma once

#include "platform/kit/controls/Button.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/View.h"

// What both bar views are made of: a left button, a centred title, a close button on the
// right and a hairline separator along the bottom. Only the left button's place differs.
struct NavigationBarParts {
    struct Metrics {
        double leftLeading = 8;    // from the bar's leading edge to the left button
        double leftWidth = 44;
        double titleTrailing = 8;  // from the title's trailing edge to the close button
    };

    kit::Button *leftButton = nullptr;
    kit::LayoutConstraintPtr leftButtonWidthConstraint;
    kit::Label *titleLabel = nullptr;
    kit::Button *rightButton = nullptr;
    kit::View *separatorView = nullptr;
    kit::LayoutConstraintPtr separatorViewHeightConstraint;

    // Lays the parts out in `bar` (a nib builder's new view) and activates their constraints.
    static NavigationBarParts build(kit::View *bar, const Metrics &metrics);

    // The set-up both bars share after loading: title font and colour, close image, separator.
    static void styleCommon(kit::Label &titleLabel, kit::Button &rightButton, kit::View &separatorView,
                            kit::LayoutConstraint &separatorViewHeightConstraint);
};
