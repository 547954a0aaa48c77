#pragma once

#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/lists/TableViewCell.h"

// The nib layout of the check-mark rows: [icon] title … check mark.
struct CheckMarkRowLayout {
    static constexpr double rowHeight = 52;
    static constexpr double iconSize = 24;
    static constexpr double checkSize = 24;

    kit::ImageView *icon = nullptr;  // only when asked for
    kit::Label *title = nullptr;
    kit::ImageView *check = nullptr;

    static CheckMarkRowLayout build(kit::TableViewCell &cell, bool withIcon);
    // The look the three check-mark rows share: no clipping, no highlight (the mark alone
    // shows the choice), the usual separator, the row font, a green "check-small".
    static void style(kit::TableViewCell &cell, kit::Label &titleLabel, kit::ImageView &checkImageView);
    // The row grows past its nib height when a larger text size needs it.
    static double fittingHeight(const kit::Label *title);
};
