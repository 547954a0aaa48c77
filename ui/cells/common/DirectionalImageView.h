#pragma once

#include "platform/kit/views/ImageView.h"

// An image view that can draw its picture mirrored when the layout runs right to left
// (arrows that point "forward").
class DirectionalImageView : public kit::ImageView {
    Q_OBJECT
public:
    explicit DirectionalImageView(QWidget *parent = nullptr) : kit::ImageView(parent) {}

    bool flipsForRightToLeftLayoutDirection() const { return flips_; }
    void setFlipsForRightToLeftLayoutDirection(bool flips);
    // Whether the picture is drawn mirrored now.
    bool isDrawnMirrored() const { return flips_ && layoutDirection() == Qt::RightToLeft; }

protected:
    void drawContent(QPainter &painter) override;
    void changeEvent(QEvent *event) override;

private:
    bool flips_ = false;
};
