/*
 * Turns a deeplink into two transitions, a dismissal and then the showing of the Inbox, with a
 * delegate taken from the link's object where it fits.
 */
#include "modules/tasklists/inboxList/InboxListNavigationHandler.h"

#include "modules/tasklists/inboxList/InboxListModuleInput.h"
#include "platform/kit/presentation/AdaptivePresentationControllerDelegate.h"
#include "platform/kit/presentation/ViewController.h"

namespace {

// any_cast matches the exact stored type: an object stored as shared_ptr<InboxListViewController>,
// say, fits neither branch and gives null.
std::shared_ptr<InboxListViewControllerDelegate> delegateOf(const Deeplink &deeplink)
{
    std::shared_ptr<InboxListViewControllerDelegate> delegate;
    if (const auto *vc = std::any_cast<std::shared_ptr<kit::ViewController>>(&deeplink.object))
        delegate = std::dynamic_pointer_cast<InboxListViewControllerDelegate>(*vc);
    else if (const auto *d = std::any_cast<std::shared_ptr<InboxListViewControllerDelegate>>(&deeplink.object))
        delegate = *d;
    // A delegate that is not also an adaptive-presentation delegate is dropped, and the Inbox then
    // opens without one.
    if (!std::dynamic_pointer_cast<kit::AdaptivePresentationControllerDelegate>(delegate))
        return nullptr;
    return delegate;
}

}  // namespace

std::vector<Transition> InboxListNavigationHandler::transitions(const Deeplink &deeplink)
{
    auto input = std::make_shared<InboxListModuleInput>(ListSettingsType::inbox, delegateOf(deeplink));
    return {Transition(TransitionType::DismissAll{false, nullptr}),
            Transition(TransitionType::Show{Module(QStringLiteral("inboxList")), input})};
}
