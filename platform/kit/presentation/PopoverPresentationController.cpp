/*
 * Computes where a popover sits in its container: the size is cut to fit, a side of the source is
 * picked from the allowed arrows, and the result is pushed inside the margins. Without a usable
 * source or side, it is centred.
 */
#include "platform/kit/presentation/PopoverPresentationController.h"

#include "platform/kit/views/View.h"

#include <algorithm>

namespace kit {
namespace {
constexpr double gap = 8;
constexpr double margin = 10;
}

QRectF PopoverPresentationController::frameOfPresentedViewInContainerView() const
{
    View *container = containerView();
    if (!container)
        return {};
    const QRectF b = container->bounds();
    const double w = std::min(size_.width(), std::max(0.0, b.width() - 2 * margin));
    const double h = std::min(size_.height(), std::max(0.0, b.height() - 2 * margin));
    // Global mapping below relates the two views only within one window, so a source elsewhere
    // gets the centred frame.
    if (!sourceView_ || sourceView_->window() != container->window())
        return QRectF((b.width() - w) / 2, (b.height() - h) / 2, w, h);
    // The source rectangle in the container's coordinates.
    const QRectF source = sourceRect_.isNull() ? QRectF(QPointF(0, 0), QSizeF(sourceView_->size())) : sourceRect_;
    const QPointF origin = container->mapFromGlobal(sourceView_->mapToGlobal(source.topLeft().toPoint()));
    const QRectF s(origin, source.size());
    QPointF at;
    // An arrow points back at the source, so left places the popover to its right. The first
    // allowed side with room wins, in the order left, right, up, down. With width 400, w 200 and
    // s.right() 150, 358 <= 390 fits and x is 158.
    if (arrows_.testFlag(PopoverArrowDirection::left) && s.right() + gap + w <= b.width() - margin)
        at = QPointF(s.right() + gap, s.center().y() - h / 2);
    else if (arrows_.testFlag(PopoverArrowDirection::right) && s.left() - gap - w >= margin)
        at = QPointF(s.left() - gap - w, s.center().y() - h / 2);
    else if (arrows_.testFlag(PopoverArrowDirection::up) && s.bottom() + gap + h <= b.height() - margin)
        at = QPointF(s.center().x() - w / 2, s.bottom() + gap);
    else if (arrows_.testFlag(PopoverArrowDirection::down) && s.top() - gap - h >= margin)
        at = QPointF(s.center().x() - w / 2, s.top() - gap - h);
    else
        at = QPointF((b.width() - w) / 2, (b.height() - h) / 2);
    // The inner max keeps the upper bound from falling below margin, which std::clamp requires,
    // when the container is tiny.
    at.setX(std::clamp(at.x(), margin, std::max(margin, b.width() - margin - w)));
    at.setY(std::clamp(at.y(), margin, std::max(margin, b.height() - margin - h)));
    return QRectF(at, QSizeF(w, h));
}

}  // namespace kit
