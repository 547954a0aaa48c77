/*
 * Turns a list deeplink into two transitions: dismiss what is open, then show the list named in
 * the query. The checks come before any transition is built, so a link without a usable id leaves
 * the current screens as they are.
 */
#include "modules/tasklists/list/ListNavigationHandler.h"

#include "modules/tasklists/list/ListModuleInput.h"
#include "platform/foundation/Uuid.h"
#include "platform/kit/presentation/AdaptivePresentationControllerDelegate.h"
#include "platform/kit/presentation/ViewController.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

// The deeplink's object, when it can be the screen's delegate (the Home screen).
std::shared_ptr<ListViewControllerDelegate> delegateOf(const Deeplink &deeplink)
{
    std::shared_ptr<ListViewControllerDelegate> delegate;
    // std::any_cast matches the exact stored type, so a screen stored as its base pointer and one
    // stored as a delegate each need their own try.
    if (const auto *vc = std::any_cast<std::shared_ptr<kit::ViewController>>(&deeplink.object))
        delegate = std::dynamic_pointer_cast<ListViewControllerDelegate>(*vc);
    else if (const auto *d = std::any_cast<std::shared_ptr<ListViewControllerDelegate>>(&deeplink.object))
        delegate = *d;
    // A null delegate fails this cast too; the list then still opens, with no delegate.
    if (!std::dynamic_pointer_cast<kit::AdaptivePresentationControllerDelegate>(delegate))
        return nullptr;
    return delegate;
}

}  // namespace

std::vector<Transition> ListNavigationHandler::transitions(const Deeplink &deeplink)
{
    const QUrl url(deeplink.url);
    if (!url.isValid() || !url.hasQuery())
        return {};
    std::optional<QString> value;
    for (const auto &[name, itemValue] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (name == QStringLiteral("listId")) {
            // An empty first value also counts: "list?listId=&listId=<id>" opens nothing.
            value = itemValue;
            break;   // the first one counts
        }
    }
    if (!value || value->isEmpty())
        return {};
    const auto listId = foundation::parseUuid(*value);
    if (!listId)
        return {};
    auto input = std::make_shared<ListModuleInput>(*listId, ListSettingsType::plain, delegateOf(deeplink));
    return {Transition(TransitionType::DismissAll{false, nullptr}),
            Transition(TransitionType::Show{Module(QStringLiteral("list")), input})};
}
