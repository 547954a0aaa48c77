/*
 * Filters the window's Close events and holds back those that arrive while the gate reports
 * unsaved changes. A held close presents an alert on the topmost controller, and its discard
 * action closes the window again, this time past the filter. The window and the alert are held
 * weakly, so the guard keeps neither alive, while the gate is a plain reference and must outlive
 * the guard.
 */
#include "app/UnsavedCloseGuard.h"

#include "platform/foundation/Strings.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/kit/presentation/Window.h"
#include "shell/core/UnsavedEditsGate.h"

#include <QCloseEvent>
#include <QPointer>

namespace {
// Shared by all guards in the process, so one call frees the closes of every window.
bool closesPassFreely = false;
}  // namespace

UnsavedCloseGuard::UnsavedCloseGuard(const std::shared_ptr<kit::Window> &window, UnsavedEditsGate &gate)
    : window_(window), gate_(gate)
{
    if (window)
        window->installEventFilter(this);
}

UnsavedCloseGuard::~UnsavedCloseGuard()
{
    if (auto w = window_.lock())
        w->removeEventFilter(this);
}

void UnsavedCloseGuard::letEveryCloseThrough()
{
    closesPassFreely = true;
}

void UnsavedCloseGuard::resetForTesting()
{
    closesPassFreely = false;
}

bool UnsavedCloseGuard::eventFilter(QObject *watched, QEvent *event)
{
    // After a discard this guard lets later closes through too, as discarded_ is not set back.
    if (event->type() != QEvent::Close || closesPassFreely || discarded_)
        return false;
    const auto window = window_.lock();
    if (!window || watched != window.get() || !gate_.hasUnsavedChanges())
        return false;
    // Ignored and eaten: the window stays, and a quit that asked for the close stops.
    event->ignore();
    // A second close while the alert is still up is held as well, but does not stack another
    // alert.
    if (!alert_.lock())
        ask();
    return true;
}

void UnsavedCloseGuard::ask()
{
    const auto window = window_.lock();
    std::shared_ptr<kit::ViewController> top = window ? window->rootViewController() : nullptr;
    // Walks to the end of the presentation chain, so the alert lands over an open editor and not
    // beneath it.
    while (top && top->presentedViewController())
        top = top->presentedViewController();
    if (!top)
        return;
    auto alert = std::make_shared<kit::AlertController>(foundation::localized(QStringLiteral("kUnsavedTaskTitle")),
                                                        foundation::localized(QStringLiteral("kUnsavedTaskMessage")));
    // The actions may run after the guard is gone, so they reach it through a QPointer.
    QPointer<UnsavedCloseGuard> self(this);
    alert->addAction(std::make_shared<kit::AlertAction>(foundation::localized(QStringLiteral("kUnsavedTaskDiscard")),
                                                        kit::AlertAction::Style::destructive, [self](kit::AlertAction &) {
                                                            if (!self)
                                                                return;
                                                            // Must be set before close(), which sends a new
                                                            // Close event through this same filter and would
                                                            // otherwise ask again.
                                                            self->discarded_ = true;
                                                            self->alert_.reset();
                                                            if (auto w = self->window_.lock())
                                                                w->close();
                                                        }));
    // Once answered the alert is done with, even while someone still holds it: the next close asks again.
    auto goBack = std::make_shared<kit::AlertAction>(foundation::localized(QStringLiteral("kUnsavedTaskGoBack")),
                                                     kit::AlertAction::Style::cancel, [self](kit::AlertAction &) {
                                                         if (self)
                                                             self->alert_.reset();
                                                     });
    alert->addAction(goBack);
    alert->setPreferredAction(goBack);
    alert_ = alert;
    top->present(alert, true);
}
