#pragma once

#include "platform/kit/views/ContentMode.h"
#include "platform/kit/views/Image.h"
#include "platform/kit/views/View.h"

namespace kit {

// Shows an image; a template image takes the view's tint colour.
class ImageView : public View {
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);
    explicit ImageView(ImagePtr image, QWidget *parent = nullptr);

    const ImagePtr &image() const { return image_; }
    void setImage(ImagePtr image);
    const ImagePtr &highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(ImagePtr image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);

    QSize sizeHint() const override;
    QSizeF intrinsicContentSize() const override;

    // Where the image lands inside `area` for a content mode.
    static QRectF placement(const QSizeF &imageSize, const QRectF &area, ContentMode mode);

protected:
    void drawContent(QPainter &painter) override;
    void tintColorDidChange() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ImagePtr shown() const;
    // Where the shown image lands and its size in device pixels.
    QRectF target(const Image &image) const;
    QSize pixelSize(const QRectF &target) const;
    // Has the pixels the next paint draws made on a thread while the rest of the window is built.
    void renderAhead() const;

    ImagePtr image_;
    ImagePtr highlightedImage_;
    bool drewPicture_ = false;
    bool highlighted_ = false;
    ContentMode contentMode_ = ContentMode::scaleToFill;
};

}  // namespace kit
