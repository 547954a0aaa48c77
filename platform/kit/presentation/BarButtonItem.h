/*
 * Holds the content and the action of one bar item as plain values, without drawing anything. A
 * navigation bar reads these values when it builds its button and calls trigger() on a click. The
 * setters only store, so a change made later shows when the bar next builds its buttons. trigger()
 * reads the enabled flag at the moment of the click, so a disabled item stays silent even behind a
 * button built earlier.
 */
#pragma once

#include "platform/kit/views/Color.h"
#include "platform/kit/views/Image.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace kit {

// An item on a navigation bar: a title or an image with an action, or a custom view.
class BarButtonItem {
public:
    enum class Style { plain = 0, done = 2 };

    BarButtonItem() = default;
    BarButtonItem(QString title, Style style, std::function<void()> action)
        : title_(std::move(title)), style_(style), action_(std::move(action)) {}
    BarButtonItem(ImagePtr image, Style style, std::function<void()> action)
        : image_(std::move(image)), style_(style), action_(std::move(action)) {}
    explicit BarButtonItem(QWidget *customView) : customView_(customView) {}

    const QString &title() const { return title_; }
    void setTitle(const QString &title) { title_ = title; }
    const ImagePtr &image() const { return image_; }
    void setImage(ImagePtr image) { image_ = std::move(image); }
    Style style() const { return style_; }
    QWidget *customView() const { return customView_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    const std::optional<Color> &tintColor() const { return tint_; }
    void setTintColor(const std::optional<Color> &tint) { tint_ = tint; }
    const QString &accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(const QString &identifier) { accessibilityIdentifier_ = identifier; }

    void setAction(std::function<void()> action) { action_ = std::move(action); }
    // What a click on the item does; nothing while disabled.
    void trigger() const
    {
        // The action is tested too, because calling an empty std::function throws
        // std::bad_function_call.
        if (enabled_ && action_)
            action_();
    }

private:
    QString title_;
    ImagePtr image_;
    Style style_ = Style::plain;
    std::function<void()> action_;
    // Becomes null by itself when the widget is destroyed, so customView() never returns a
    // dangling pointer.
    QPointer<QWidget> customView_;
    bool enabled_ = true;
    std::optional<Color> tint_;
    QString accessibilityIdentifier_;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

}  // namespace kit
