/*
 * Gives a visible widget the keyboard focus at once, and leaves a helper object on a hidden one to
 * do it at the widget's Show event. The helper is a child of its target and is found again by
 * object name, so no separate table is kept and it is destroyed with the target.
 */
#include "platform/kit/text/FirstResponder.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace kit {
namespace {

const char *const pendingName = "kitPendingFirstResponder";

// Waits for the target's Show event, gives it the focus once and goes.
class PendingFocus : public QObject {
public:
    explicit PendingFocus(QWidget *target) : QObject(target), target_(target)
    {
        setObjectName(QLatin1String(pendingName));
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == target_ && event->type() == QEvent::Show && target_->isVisible()) {
            QPointer<QWidget> target = target_;
            // Without the name it no longer counts as pending, even while setFocus runs other
            // code. Deletion is deferred because this object's own filter is still running.
            setObjectName(QString());
            deleteLater();
            target_->removeEventFilter(this);
            target_ = nullptr;
            if (target && target->isEnabled())
                target->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }

private:
    QWidget *target_;
};

PendingFocus *pendingOf(const QWidget *target)
{
    const auto kids = target->children();
    // The cast rules out another child bearing the same name; the class has no Q_OBJECT, so
    // qobject_cast would not do.
    for (QObject *o : kids)
        if (o->objectName() == QLatin1String(pendingName))
            if (auto *p = dynamic_cast<PendingFocus *>(o))
                return p;
    return nullptr;
}

}  // namespace

void FirstResponder::request(QWidget *target)
{
    if (!target)
        return;
    if (target->isVisible()) {
        cancelRequest(target);
        target->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!pendingOf(target))
        new PendingFocus(target);
}

void FirstResponder::cancelRequest(QWidget *target)
{
    if (!target)
        return;
    if (PendingFocus *p = pendingOf(target)) {
        target->removeEventFilter(p);
        // Detached at once because deletion waits for the event loop: a new request made before
        // then would otherwise find this helper and add none.
        p->setParent(nullptr);
        p->deleteLater();
    }
}

bool FirstResponder::hasPendingRequest(const QWidget *target)
{
    return target && pendingOf(target);
}

bool FirstResponder::holds(const QWidget *target)
{
    return target && target->isVisible() && target->window()->focusWidget() == target;
}

bool FirstResponder::keepsEditing(const QFocusEvent *focusOut)
{
    return focusOut->reason() == Qt::ActiveWindowFocusReason || focusOut->reason() == Qt::PopupFocusReason;
}

}  // namespace kit
