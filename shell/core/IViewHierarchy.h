#pragma once

#include "shell/core/KitHandles.h"

#include <functional>
#include <memory>
#include <vector>

class ISelectableViewController;
class ModuleUpdatable;

// The parts of the on-screen view-controller hierarchy that transitions read and change.
// The shell core cannot see the interface kit, so the kit stands behind this port (the
// application installs it at start-up); every look-up answers for the hierarchy as it is
// at the moment of the call. Empty handles mean "none".
class IViewHierarchy {
public:
    using Controller = std::shared_ptr<kit::ViewController>;

    virtual ~IViewHierarchy() = default;

    // The root of the first window of the first connected scene.
    virtual Controller rootViewController() const = 0;
    // Walks on through navigation (visible), tab bar (selected) and presented controllers.
    virtual Controller topViewController(const Controller &base) const = 0;
    // The nearest navigation controller up the parent chain.
    virtual Controller navigationController(const Controller &controller) const = 0;
    // The nearest tab bar controller up the parent chain.
    virtual Controller tabBarController(const Controller &controller) const = 0;
    virtual Controller presentedViewController(const Controller &controller) const = 0;
    virtual bool isSplitViewController(const Controller &controller) const = 0;
    virtual std::vector<Controller> children(const Controller &controller) const = 0;
    // The bottom of the stack when the controller is a navigation controller.
    virtual Controller firstViewControllerOfNavigation(const Controller &controller) const = 0;
    virtual std::shared_ptr<ModuleUpdatable> moduleUpdatable(const Controller &controller) const = 0;
    virtual std::shared_ptr<ISelectableViewController> selectableViewController(const Controller &controller) const = 0;

    virtual void push(const Controller &navigation, const Controller &controller, bool animated) = 0;
    virtual void pop(const Controller &navigation, bool animated) = 0;
    virtual void popToRoot(const Controller &navigation, bool animated) = 0;
    virtual void popTo(const Controller &navigation, const Controller &controller, bool animated) = 0;
    virtual void present(const Controller &presenter, const Controller &controller, bool animated) = 0;
    virtual void dismiss(const Controller &controller, bool animated, std::function<void()> completion) = 0;
    // show(_:sender:) on a split view controller, without a sender.
    virtual void show(const Controller &splitViewController, const Controller &controller) = 0;
    virtual void selectTab(const Controller &tabBarController, long index) = 0;
};
