#pragma once

#include "platform/kit/views/Color.h"
#include "platform/kit/views/Control.h"
#include "platform/kit/views/EdgeInsets.h"
#include "platform/kit/views/Image.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"

#include <QHash>
#include <QPointer>

#include <optional>

namespace kit {

// A control with an image and a title, each settable per state. A state without its
// own value shows the normal state's. The tag is free for the owner's use.
class Button : public Control {
    Q_OBJECT
public:
    enum class ContentHorizontalAlignment { center = 0, left = 1, right = 2, fill = 3, leading = 4, trailing = 5 };

    explicit Button(QWidget *parent = nullptr);

    void setTitle(const std::optional<QString> &title, ControlState state = controlStateNormal());
    std::optional<QString> title(ControlState state = controlStateNormal()) const;
    std::optional<QString> currentTitle() const { return resolve(titles_, state()); }

    void setImage(ImagePtr image, ControlState state = controlStateNormal());
    ImagePtr image(ControlState state = controlStateNormal()) const;
    ImagePtr currentImage() const { return resolve(images_, state()).value_or(nullptr); }

    void setTitleColor(const std::optional<Color> &color, ControlState state = controlStateNormal());
    std::optional<Color> titleColor(ControlState state = controlStateNormal()) const;
    // The title colour in force now; without one, the tint colour.
    Color currentTitleColor() const;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Each made when first asked for or first given something to show.
    Label *titleLabel() const;
    ImageView *imageView() const;

    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const EdgeInsets &insets);
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const EdgeInsets &insets);
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const EdgeInsets &insets);
    ContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    // Space between image and title.
    double imageTitleSpacing() const { return spacing_; }
    void setImageTitleSpacing(double spacing);

    QSize sizeHint() const override;
    QSizeF intrinsicContentSize() const override;

protected:
    void layoutSubviews() override;
    void stateDidChange() override;
    void tintColorDidChange() override;

private:
    template <typename T>
    static std::optional<T> resolve(const QHash<uint, T> &table, ControlState state)
    {
        const uint raw = uint(state.toInt());
        if (table.contains(raw))
            return table.value(raw);
        // Highlighted-while-selected falls back to selected, then to normal.
        if (state.testFlag(ControlStateFlag::selected) && table.contains(uint(ControlStateFlag::selected)))
            return table.value(uint(ControlStateFlag::selected));
        if (table.contains(0))
            return table.value(0);
        return std::nullopt;
    }
    void refresh();
    QSizeF imageSize() const;
    QSizeF titleSize() const;

    QHash<uint, QString> titles_;
    QHash<uint, ImagePtr> images_;
    QHash<uint, Color> titleColors_;
    int tag_ = 0;
    mutable QPointer<Label> titleLabel_;
    mutable QPointer<ImageView> imageView_;
    EdgeInsets contentInsets_;
    EdgeInsets imageInsets_;
    EdgeInsets titleInsets_;
    ContentHorizontalAlignment hAlign_ = ContentHorizontalAlignment::center;
    double spacing_ = 0;
};

}  // namespace kit
