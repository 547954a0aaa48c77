/*
 * Implements the shell's hierarchy interface on top of the kit, so code holding an IViewHierarchy
 * can inspect and change screens without naming kit types. The queries are const and return
 * handles that feed the commands below them.
 */
#pragma once

#include "shell/core/IViewHierarchy.h"

// The transition handler's view of the interface kit: the application's first window and
// the kit's containers. The application installs one at start-up:
//     CompositionRoot::shared().installViewHierarchy(std::make_shared<KitViewHierarchy>());
class KitViewHierarchy final : public IViewHierarchy {
public:
    Controller rootViewController() const override;
    Controller topViewController(const Controller &base) const override;
    Controller navigationController(const Controller &controller) const override;
    // Searches the ancestors and leaves out the controller itself.
    Controller tabBarController(const Controller &controller) const override;
    Controller presentedViewController(const Controller &controller) const override;
    bool isSplitViewController(const Controller &controller) const override;
    std::vector<Controller> children(const Controller &controller) const override;
    // Null when the controller is not a navigation controller or its stack is empty.
    Controller firstViewControllerOfNavigation(const Controller &controller) const override;
    // Null unless the controller's class also implements the interface; the result shares
    // ownership with the controller.
    std::shared_ptr<ModuleUpdatable> moduleUpdatable(const Controller &controller) const override;
    std::shared_ptr<ISelectableViewController> selectableViewController(const Controller &controller) const override;

    void push(const Controller &navigation, const Controller &controller, bool animated) override;
    void pop(const Controller &navigation, bool animated) override;
    void popToRoot(const Controller &navigation, bool animated) override;
    void popTo(const Controller &navigation, const Controller &controller, bool animated) override;
    void present(const Controller &presenter, const Controller &controller, bool animated) override;
    // The completion reaches the kit only when the controller is not null.
    void dismiss(const Controller &controller, bool animated, std::function<void()> completion) override;
    void show(const Controller &splitViewController, const Controller &controller) override;
    // Has an effect only on a controller that adopts TabBarSelecting.
    void selectTab(const Controller &tabBarController, long index) override;
};
