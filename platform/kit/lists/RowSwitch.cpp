#include "platform/kit/lists/RowSwitch.h"

#include "platform/kit/controls/Switch.h"

namespace kit {
namespace {

// A switch a click would reach: shown, enabled, and in no view that takes no clicks.
bool takesClicks(Switch *toggle, const QWidget *row)
{
    if (!toggle->isVisible() || !toggle->isEnabled())
        return false;
    for (QWidget *p = toggle; p; p = p->parentWidget()) {
        if (auto *view = qobject_cast<View *>(p); view && !view->isUserInteractionEnabled())
            return false;
        if (p == row)
            break;
    }
    return true;
}

}  // namespace

bool toggleRowSwitch(QWidget *row)
{
    if (!row)
        return false;
    Switch *found = nullptr;
    for (Switch *candidate : row->findChildren<Switch *>()) {
        if (!takesClicks(candidate, row))
            continue;
        if (found)
            return false;
        found = candidate;
    }
    if (!found)
        return false;
    found->sendActions(ControlEvent::touchUpInside);
    return true;
}

}  // namespace kit
