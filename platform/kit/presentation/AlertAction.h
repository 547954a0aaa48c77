/*
 * Holds the title, style and callback of an alert button, together with an enabled flag that
 * starts out true and can be changed later.
 */
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace kit {

// One button of an alert. The handler runs after the alert has gone.
class AlertAction {
public:
    enum class Style { defaultStyle = 0, cancel = 1, destructive = 2 };
    using Handler = std::function<void(AlertAction &)>;

    AlertAction(QString title, Style style, Handler handler = nullptr)
        : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

    const QString &title() const { return title_; }
    Style style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Empty when none was given, so test it before the call: calling an empty std::function
    // throws.
    const Handler &handler() const { return handler_; }

private:
    QString title_;
    Style style_;
    Handler handler_;
    bool enabled_ = true;
};

using AlertActionPtr = std::shared_ptr<AlertAction>;

}  // namespace kit
