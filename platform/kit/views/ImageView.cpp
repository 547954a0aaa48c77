/*
 * Shows an Image, or its highlighted alternative, placed in the view by the content mode. Changes
 * to the image, highlight, mode, tint or size ask for a render ahead of the first paint, and
 * drawContent then asks for the same pixels and draws them. Both take the picture from shown, the
 * rectangle from target and the size from pixelSize, so their requests match.
 */
#include "platform/kit/views/ImageView.h"

#include <QPainter>

#include <cmath>

namespace kit {

ImageView::ImageView(QWidget *parent)
    : View(parent)
{
    setUserInteractionEnabled(false);
}

ImageView::ImageView(ImagePtr image, QWidget *parent)
    : ImageView(parent)
{
    setImage(std::move(image));
}

void ImageView::setImage(ImagePtr image)
{
    image_ = std::move(image);
    updateGeometry();
    renderAhead();
    update();
}

void ImageView::setHighlightedImage(ImagePtr image)
{
    highlightedImage_ = std::move(image);
    update();
}

void ImageView::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    renderAhead();
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    contentMode_ = mode;
    renderAhead();
    update();
}

void ImageView::tintColorDidChange()
{
    renderAhead();
    update();
}

void ImageView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    renderAhead();
}

QRectF ImageView::target(const Image &image) const
{
    return placement(image.size(), bounds(), contentMode_);
}

QSize ImageView::pixelSize(const QRectF &target) const
{
    const double dpr = devicePixelRatioF();
    // At least one pixel each way, because Image::render returns a null image for an empty size. A
    // width of 10.4 points at a ratio of 1.5 is 15.6, rounded to 16.
    return QSize(qMax(1, qRound(target.width() * dpr)), qMax(1, qRound(target.height() * dpr)));
}

void ImageView::renderAhead() const
{
    // Only what a paint will draw: a view with no size yet draws nothing. Once the view has drawn
    // a picture its paints make their own pixels: ahead of them, a resize dragged over many sizes
    // would make pixels for sizes never drawn, and hold up the paint that waits for the picture.
    const ImagePtr img = shown();
    if (drewPicture_ || !img || width() <= 0 || height() <= 0)
        return;
    // Size and tint must be worked out as in drawContent; otherwise the render key differs and the
    // paint makes its pixels again.
    img->renderAhead(pixelSize(target(*img)), resolvedColor(tintColor()));
}

ImagePtr ImageView::shown() const
{
    // Without a highlighted image, a highlighted view keeps showing the normal one.
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

QSizeF ImageView::intrinsicContentSize() const
{
    // Measured from image_ and not from shown(), so highlighting does not change the layout. The
    // negative size means there is none, which sizeHint turns into 0 by 0.
    return image_ ? image_->size() : QSizeF(-1, -1);
}

QSize ImageView::sizeHint() const
{
    const QSizeF s = intrinsicContentSize();
    return s.width() < 0 ? QSize(0, 0) : QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

QRectF ImageView::placement(const QSizeF &imageSize, const QRectF &area, ContentMode mode)
{
    // Also keeps the divisions below from dividing by zero.
    if (imageSize.isEmpty())
        return area;
    switch (mode) {
    case ContentMode::scaleToFill:
    case ContentMode::redraw: return area;
    case ContentMode::scaleAspectFit:
    case ContentMode::scaleAspectFill: {
        const double sx = area.width() / imageSize.width();
        const double sy = area.height() / imageSize.height();
        // For a 100 by 50 image in a 200 by 200 area at the origin, the ratios are 2 and 4. Fit
        // takes 2 and gives 200 by 100 at (0, 50); fill takes 4 and gives 400 by 200 at (-100, 0).
        const double s = mode == ContentMode::scaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        const QSizeF size(imageSize.width() * s, imageSize.height() * s);
        return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }
    case ContentMode::center:
        return QRectF(area.center() - QPointF(imageSize.width() / 2, imageSize.height() / 2), imageSize);
    }
    return area;
}

void ImageView::drawContent(QPainter &p)
{
    const ImagePtr img = shown();
    if (!img)
        return;
    const QRectF where = target(*img);
    const QImage pixelsImage = img->render(pixelSize(where), resolvedColor(tintColor()));
    if (pixelsImage.isNull())
        return;
    // Set only once there are pixels to draw; from then on renderAhead returns early.
    drewPicture_ = true;
    p.save();
    // These two modes can place the picture beyond the bounds, as an image larger than the view
    // does when centred.
    if (contentMode_ == ContentMode::scaleAspectFill || contentMode_ == ContentMode::center)
        p.setClipRect(bounds());
    p.drawImage(where, pixelsImage);
    p.restore();
}

}  // namespace kit
