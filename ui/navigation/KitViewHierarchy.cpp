/*
 * Answers questions about the controller tree and carries out transitions by forwarding to the
 * kit. Controllers arrive as the interface's general handle, so a method that needs a particular
 * kind of container casts to it at run time. Where a method tests its argument, a null handle or
 * one of the wrong kind turns a query into null, false or an empty list and a command into no
 * action. Lookups can therefore be chained without checking each step. The class adds no fields,
 * so answers come from the tree as it is at the time of the call.
 */
#include "ui/navigation/KitViewHierarchy.h"

#include "platform/kit/application/Application.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/kit/presentation/TabBarContainer.h"
#include "shell/core/ISelectableViewController.h"
#include "shell/core/ModuleUpdatable.h"
#include "ui/navigation/TabBarSelecting.h"

namespace {

// The result shares ownership with the argument; a null handle casts to null, just like a
// controller of another kind.
std::shared_ptr<kit::NavigationController> asNavigation(const IViewHierarchy::Controller &controller)
{
    return std::dynamic_pointer_cast<kit::NavigationController>(controller);
}

}  // namespace

IViewHierarchy::Controller KitViewHierarchy::rootViewController() const
{
    return kit::Application::shared().rootVC();
}

// The base is passed on unchecked, so the meaning of a null base is left to the kit.
IViewHierarchy::Controller KitViewHierarchy::topViewController(const Controller &base) const
{
    return kit::Application::topViewController(base);
}

IViewHierarchy::Controller KitViewHierarchy::navigationController(const Controller &controller) const
{
    return controller ? controller->nearestAncestor<kit::NavigationController>() : nullptr;
}

IViewHierarchy::Controller KitViewHierarchy::tabBarController(const Controller &controller) const
{
    // The walk starts at the parent, so a tab container is not returned for itself, and the
    // nearest enclosing one wins. For a screen inside a navigation controller inside a tab
    // container, the navigation controller is tested first, then the tab container is returned.
    for (auto parent = controller ? controller->parent() : nullptr; parent; parent = parent->parent())
        if (dynamic_cast<kit::TabBarContainer *>(parent.get()))
            return parent;
    return nullptr;
}

IViewHierarchy::Controller KitViewHierarchy::presentedViewController(const Controller &controller) const
{
    return controller ? controller->presentedViewController() : nullptr;
}

bool KitViewHierarchy::isSplitViewController(const Controller &controller) const
{
    return dynamic_cast<kit::SplitViewController *>(controller.get()) != nullptr;
}

std::vector<IViewHierarchy::Controller> KitViewHierarchy::children(const Controller &controller) const
{
    return controller ? controller->children() : std::vector<Controller>{};
}

IViewHierarchy::Controller KitViewHierarchy::firstViewControllerOfNavigation(const Controller &controller) const
{
    const auto navigation = asNavigation(controller);
    // The emptiness test has to come first, because front() needs at least one element.
    if (!navigation || navigation->viewControllers().empty())
        return nullptr;
    return navigation->viewControllers().front();
}

std::shared_ptr<ModuleUpdatable> KitViewHierarchy::moduleUpdatable(const Controller &controller) const
{
    return std::dynamic_pointer_cast<ModuleUpdatable>(controller);
}

std::shared_ptr<ISelectableViewController> KitViewHierarchy::selectableViewController(const Controller &controller) const
{
    return std::dynamic_pointer_cast<ISelectableViewController>(controller);
}

void KitViewHierarchy::push(const Controller &navigation, const Controller &controller, bool animated)
{
    if (const auto n = asNavigation(navigation))
        n->pushViewController(controller, animated);
}

void KitViewHierarchy::pop(const Controller &navigation, bool animated)
{
    if (const auto n = asNavigation(navigation))
        n->popViewController(animated);
}

void KitViewHierarchy::popToRoot(const Controller &navigation, bool animated)
{
    if (const auto n = asNavigation(navigation))
        n->popToRootViewController(animated);
}

void KitViewHierarchy::popTo(const Controller &navigation, const Controller &controller, bool animated)
{
    if (const auto n = asNavigation(navigation))
        n->popToViewController(controller, animated);
}

void KitViewHierarchy::present(const Controller &presenter, const Controller &controller, bool animated)
{
    if (presenter)
        presenter->present(controller, animated);
}

void KitViewHierarchy::dismiss(const Controller &controller, bool animated, std::function<void()> completion)
{
    // With a null controller the completion is dropped without being called.
    if (controller)
        controller->dismiss(animated, std::move(completion));
}

void KitViewHierarchy::show(const Controller &splitViewController, const Controller &controller)
{
    if (const auto split = std::dynamic_pointer_cast<kit::SplitViewController>(splitViewController))
        split->show(controller);
}

void KitViewHierarchy::selectTab(const Controller &tabBarController, long index)
{
    // This casts to TabBarSelecting, not to the kit's container, so a container found by
    // tabBarController() keeps its current tab unless it also adopts that interface. The index is
    // passed on without a range check.
    if (auto *tabs = dynamic_cast<TabBarSelecting *>(tabBarController.get()))
        tabs->setSelectedIndex(index);
}
