#pragma once

#include "platform/kit/views/Color.h"
#include "platform/kit/views/Image.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kit {

class ContextualAction;
using ContextualActionPtr = std::shared_ptr<ContextualAction>;

// A button revealed by swiping a row. The handler gets the action, the button that was
// pressed and a completion to call with whether the action was performed; the table
// closes the revealed buttons when the completion runs.
class ContextualAction {
public:
    enum class Style { normal = 0, destructive = 1 };
    using Completion = std::function<void(bool performed)>;
    using Handler = std::function<void(ContextualAction &action, QWidget *sourceView, Completion completion)>;

    static ContextualActionPtr make(Style style, const QString &title, Handler handler)
    {
        auto a = std::make_shared<ContextualAction>();
        a->style = style;
        a->title = title;
        a->handler = std::move(handler);
        return a;
    }

    Style style = Style::normal;
    QString title;
    ImagePtr image;
    std::optional<Color> backgroundColor;  // unset: grey, or red when destructive
    Handler handler;
};

}  // namespace kit
