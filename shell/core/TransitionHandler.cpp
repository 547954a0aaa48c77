/*
 * Carries out navigation steps by reading the hierarchy port at the moment of each step and
 * calling it to change what is shown. perform() sends each kind of step to its branch; steps that
 * open a module build the controller through the registry first and then look for a place to put
 * it. A step that lacks the registry, controller or tab it needs leaves the screen as it is.
 * openDeeplink() resolves the URL into steps first and lets those errors reach the caller.
 */
#include "shell/core/TransitionHandler.h"

#include "platform/foundation/Console.h"
#include "shell/core/AssemblyContainer.h"
#include "shell/core/DeeplinkResolver.h"
#include "shell/core/ErrorBuilder.h"
#include "shell/core/ISelectableViewController.h"
#include "shell/core/ModuleUpdatable.h"

#include <type_traits>

namespace {

// A tab index that names a tab, or nothing.
std::optional<long> usableTabIndex(const std::shared_ptr<TabSelectable> &module)
{
    // An absent module, an absent index and the notFound marker all become nothing, so callers
    // test one case. Negative or too large values still pass.
    if (!module)
        return std::nullopt;
    const auto index = module->tabIndex();
    if (!index || *index == TabSelectable::notFound)
        return std::nullopt;
    return index;
}

}  // namespace

TransitionHandler::TransitionHandler(std::shared_ptr<IAssemblyContainer> container, std::shared_ptr<IViewHierarchy> hierarchy)
    : container(std::move(container)), hierarchy_(std::move(hierarchy))
{
}

TransitionHandler::Controller TransitionHandler::topViewController() const
{
    // A null result also covers a missing hierarchy. Callers rely on this: once they hold a top
    // controller, they use hierarchy_ without checking it again.
    if (!hierarchy_)
        return nullptr;
    return hierarchy_->topViewController(hierarchy_->rootViewController());
}

TransitionHandler::Controller TransitionHandler::topNavigationController() const
{
    const auto top = topViewController();
    return top ? hierarchy_->navigationController(top) : nullptr;
}

TransitionHandler::Controller TransitionHandler::build(const Module &module, const std::shared_ptr<ModuleInput> &input,
                                                      ModulePresentationStyle style)
{
    // The registry is locked for each build; the local pointer keeps it alive while assemble()
    // runs.
    const auto registry = container.lock();
    if (!registry)
        return nullptr;
    // Assembly failures end here as one printed line and a null controller, so they do not reach
    // the caller of perform(). The ErrorBuilder clause must stay first, since the std::exception
    // clause would catch it too.
    try {
        return registry->assemble(module, input, style);
    } catch (const ErrorBuilder &error) {
        foundation::print(error.errorDescription.value_or(QStringLiteral("ErrorBuilder")));
    } catch (const std::exception &error) {
        foundation::print(QString::fromUtf8(error.what()));
    }
    return nullptr;
}

void TransitionHandler::perform(const ITransition &transition)
{
    // Branches are chosen at compile time and there is no final else, so a new alternative in the
    // variant would compile and do nothing until it gets a branch.
    std::visit(
        [this](const auto &step) {
            using Step = std::decay_t<decltype(step)>;
            if constexpr (std::is_same_v<Step, TransitionType::Push>) {
                push(step.module, step.input, step.animated);
            } else if constexpr (std::is_same_v<Step, TransitionType::Present>) {
                present(step.module, step.input, step.animated);
            } else if constexpr (std::is_same_v<Step, TransitionType::Select>) {
                select(step.module, step.updateInput);
            } else if constexpr (std::is_same_v<Step, TransitionType::SelectNested>) {
                selectNested(step.module);
            } else if constexpr (std::is_same_v<Step, TransitionType::Show>) {
                show(step.module, step.input);
            } else if constexpr (std::is_same_v<Step, TransitionType::PopToRoot>) {
                popToRoot(step.animated);
            } else if constexpr (std::is_same_v<Step, TransitionType::Pop>) {
                if (const auto navigation = topNavigationController())
                    hierarchy_->pop(navigation, step.animated);
            } else if constexpr (std::is_same_v<Step, TransitionType::PopTo>) {
                popTo(step.viewController, step.animated);
            } else if constexpr (std::is_same_v<Step, TransitionType::Dismiss>) {
                dismiss(step.animated, step.completion);
            } else if constexpr (std::is_same_v<Step, TransitionType::DismissAll>) {
                dismissAll(step.animated, step.completion);
            }
        },
        transition.transitionType());
}

void TransitionHandler::openDeeplink(const Deeplink &deeplink)
{
    // Resolution and the navigation handler throw before anything is performed; with the
    // registry gone no URL resolves.
    const auto registry = container.lock();
    // With no modules to match, the usual resolving error is printed and thrown, and no null
    // registry is dereferenced.
    AssemblyContainer none;
    // The full list exists before the first step runs. Each step then looks up the hierarchy
    // afresh, so a push after a present sees whatever the present has changed.
    const std::vector<Transition> steps = DeeplinkResolver::transitions(deeplink, registry ? *registry : none);
    for (const auto &step : steps)
        perform(step);
}

Module TransitionHandler::resolveModule(const QString &url, const std::vector<Module> &modules)
{
    return DeeplinkResolver::resolveModule(url, modules);
}

bool TransitionHandler::matchesPattern(const QString &pattern, const QString &route)
{
    return DeeplinkResolver::matchesPattern(pattern, route);
}

void TransitionHandler::push(const Module &module, const std::shared_ptr<ModuleInput> &input, bool animated)
{
    const auto controller = build(module, input, ModulePresentationStyle::push);
    if (!controller)
        return;
    // Without a navigation controller on top the new screen is dropped.
    if (const auto navigation = topNavigationController())
        hierarchy_->push(navigation, controller, animated);
}

void TransitionHandler::present(const Module &module, const std::shared_ptr<ModuleInput> &input, bool animated)
{
    const auto controller = build(module, input, ModulePresentationStyle::present);
    if (!controller)
        return;
    const auto top = topViewController();
    if (!top)
        return;
    // What the navigation controller presents, else the navigation controller, else the top itself.
    Controller presenter;
    // With navigation controller N already presenting P, the new screen is presented from P; with
    // nothing presented, from N.
    if (const auto navigation = hierarchy_->navigationController(top)) {
        presenter = hierarchy_->presentedViewController(navigation);
        if (!presenter)
            presenter = navigation;
    } else {
        presenter = top;
    }
    hierarchy_->present(presenter, controller, animated);
}

void TransitionHandler::show(const Module &module, const std::shared_ptr<ModuleInput> &input)
{
    const auto controller = build(module, input, ModulePresentationStyle::custom);
    if (!controller)
        return;
    // Only a split view on top (nothing presented over it) takes the screen.
    const auto top = topViewController();
    if (top && hierarchy_->isSplitViewController(top))
        hierarchy_->show(top, controller);
}

void TransitionHandler::popToRoot(bool animated)
{
    if (const auto navigation = topNavigationController())
        hierarchy_->popToRoot(navigation, animated);
}

void TransitionHandler::popTo(const std::shared_ptr<kit::ViewController> &viewController, bool animated)
{
    if (!viewController)
        return;
    if (const auto navigation = topNavigationController())
        hierarchy_->popTo(navigation, viewController, animated);
}

void TransitionHandler::dismiss(bool animated, std::function<void()> completion)
{
    // With no top controller the completion is not run, unlike in dismissAll().
    if (const auto top = topViewController())
        hierarchy_->dismiss(top, animated, std::move(completion));
}

void TransitionHandler::dismissAll(bool animated, std::function<void(std::shared_ptr<kit::ViewController>)> completion)
{
    const auto root = hierarchy_ ? hierarchy_->rootViewController() : nullptr;
    // With something presented on the root, the completion is handed to the dismissal; the
    // lambda's copy of root keeps the controller alive until then.
    if (root && hierarchy_->presentedViewController(root)) {
        hierarchy_->dismiss(root, animated, [root, completion = std::move(completion)] {
            if (completion)
                completion(root);
        });
        return;
    }
    // Nothing to dismiss: the completion runs at once, inside this call, with the root or null.
    if (completion)
        completion(hierarchy_ ? hierarchy_->rootViewController() : nullptr);
}

void TransitionHandler::select(const std::shared_ptr<TabSelectable> &module, const std::shared_ptr<ModuleUpdateInput> &updateInput)
{
    const auto index = usableTabIndex(module);
    if (!index)
        return;
    const auto top = topViewController();
    const auto tabBar = top ? hierarchy_->tabBarController(top) : nullptr;
    if (!tabBar)
        return;
    // The children are taken as the tabs in order: with three of them, indexes 0 to 2 pass, while
    // 3 or -1 returns before any update.
    const auto tabs = hierarchy_->children(tabBar);
    // An index past the tabs selects nothing.
    if (*index < 0 || *index >= long(tabs.size()))
        return;
    // The input is delivered before the tab switch. A tab without an updatable first screen skips
    // this and is still selected.
    if (updateInput)
        if (const auto first = hierarchy_->firstViewControllerOfNavigation(tabs[std::size_t(*index)]))
            if (const auto updatable = hierarchy_->moduleUpdatable(first))
                updatable->update(updateInput);
    hierarchy_->selectTab(tabBar, *index);
}

void TransitionHandler::selectNested(const std::shared_ptr<TabSelectable> &module)
{
    const auto index = usableTabIndex(module);
    if (!index)
        return;
    const auto top = topViewController();
    if (!top)
        return;
    // The number of inner tabs is not known here, so the screen gets the index as it is; a top
    // screen without inner tabs ignores the step.
    if (const auto selectable = hierarchy_->selectableViewController(top))
        selectable->select(*index);
}
