/*
 * Rounds a view by setting its corner radius to half its width on each layout pass, then fits
 * frame-placed subviews inside the inset.
 */
#include "ui/cells/picker/RoundView.h"

void RoundView::setContentInset(double inset)
{
    inset_ = inset;
    setNeedsLayout();
}

void RoundView::layoutSubviews()
{
    kit::View::layoutSubviews();
    setCornerRadius(width() / 2.0);
    setClipsToBounds(true);
    // At 40 by 40 with an inset of 4, this is a 32 by 32 rectangle starting 4 in from the top
    // left.
    const QRectF inner = bounds().adjusted(inset_, inset_, -inset_, -inset_);
    for (QWidget *child : subviews()) {
        auto *view = dynamic_cast<kit::View *>(child);
        if (view && view->translatesAutoresizingMaskIntoConstraints())
            view->setFrame(inner);
    }
}
