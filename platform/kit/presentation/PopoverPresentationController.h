#pragma once

#include "platform/kit/presentation/PopoverArrowDirection.h"
#include "platform/kit/presentation/PresentationController.h"

#include <QPointer>
#include <QWidget>

namespace kit {

// A small card beside a source rectangle of a source view (centred without one); a click
// elsewhere closes it as the user's dismissal.
class PopoverPresentationController : public PresentationController {
public:
    using PresentationController::PresentationController;

    QWidget *sourceView() const { return sourceView_; }
    void setSourceView(QWidget *view) { sourceView_ = view; }
    QRectF sourceRect() const { return sourceRect_; }
    void setSourceRect(const QRectF &rect) { sourceRect_ = rect; }
    PopoverArrowDirections permittedArrowDirections() const { return arrows_; }
    void setPermittedArrowDirections(PopoverArrowDirections directions) { arrows_ = directions; }
    QSizeF preferredContentSize() const { return size_; }
    void setPreferredContentSize(const QSizeF &size) { size_ = size; }

    QRectF frameOfPresentedViewInContainerView() const override;

private:
    QPointer<QWidget> sourceView_;
    QRectF sourceRect_;
    PopoverArrowDirections arrows_ = PopoverArrowDirection::any;
    QSizeF size_ = QSizeF(320, 280);
};

}  // namespace kit
