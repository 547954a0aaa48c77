#pragma once

#include "platform/kit/views/Color.h"
#include "platform/kit/views/Control.h"

#include <optional>

namespace kit {

// An on/off control. A click flips it and sends valueChanged; setting it in code sends
// nothing.
class Switch : public Control {
    Q_OBJECT
public:
    explicit Switch(QWidget *parent = nullptr);

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    const std::optional<Color> &onTintColor() const { return onTint_; }
    void setOnTintColor(const std::optional<Color> &color);

    QSize sizeHint() const override { return QSize(51, 31); }
    QSizeF intrinsicContentSize() const override { return QSizeF(51, 31); }

protected:
    void drawContent(QPainter &painter) override;

private:
    void toggleByUser();
    QRectF trackRect() const;
    bool on_ = false;
    std::optional<Color> onTint_;
};

}  // namespace kit
