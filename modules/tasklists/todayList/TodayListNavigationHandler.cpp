/*
 * Turns a Today deeplink into an ordered list of transitions for the shell to perform; nothing is
 * shown from here.
 */
#include "modules/tasklists/todayList/TodayListNavigationHandler.h"

#include "modules/common/inputs/NewTaskModuleInput.h"
#include "modules/tasklists/todayList/TodayListModuleInput.h"
#include "platform/dispatch/Clock.h"
#include "platform/kit/presentation/AdaptivePresentationControllerDelegate.h"
#include "platform/kit/presentation/ViewController.h"

namespace {

// The deeplink's object as the new screen's owner: only an object that can hear both the close
// and the swipe-away of the screen.
std::shared_ptr<TodayListViewControllerDelegate> suitableDelegate(const std::any &object)
{
    // The pointer form of any_cast gives null instead of throwing when the type differs, so an
    // empty or unrelated object ends as no delegate. The stored type has to match exactly: a
    // shared_ptr to a derived screen class is not recognised.
    std::shared_ptr<TodayListViewControllerDelegate> delegate;
    if (const auto *vc = std::any_cast<std::shared_ptr<kit::ViewController>>(&object))
        delegate = std::dynamic_pointer_cast<TodayListViewControllerDelegate>(*vc);
    else if (const auto *d = std::any_cast<std::shared_ptr<TodayListViewControllerDelegate>>(&object))
        delegate = *d;
    if (!std::dynamic_pointer_cast<kit::AdaptivePresentationControllerDelegate>(delegate))
        return nullptr;
    return delegate;
}

}  // namespace

std::vector<Transition> TodayListNavigationHandler::transitions(const Deeplink &deeplink)
{
    std::vector<Transition> steps;
    // The order matters: presented screens go first, then Today is shown, and the editor comes
    // last so that it lies over Today.
    steps.emplace_back(TransitionType::DismissAll{false, nullptr});
    auto input = std::make_shared<TodayListModuleInput>(ListSettingsType::today, suitableDelegate(deeplink.object));
    steps.emplace_back(TransitionType::Show{Module(QStringLiteral("todayList")), input});
    if (deeplink.url.contains(QStringLiteral("newTask"))) {
        // The editor starts with the current time as its reminder date and has no delegate, so the
        // Today screen is not told when it saves.
        auto editor = NewTaskModuleInput::make({.reminderDate = dispatch::now()}, std::weak_ptr<NewTaskViewControllerDelegate>(),
                                               QStringLiteral("deeplink"));
        steps.emplace_back(TransitionType::Present{Module(QStringLiteral("newTask")), editor, true});
    }
    return steps;
}
