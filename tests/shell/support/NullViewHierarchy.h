/*
 * Answers each look-up with null, false or an empty list and ignores each navigation call, so code
 * that walks or changes a hierarchy can run with no windows. It keeps no state: a controller
 * passed to push or present does not show up in a later look-up.
 */
#pragma once

#include "shell/core/IViewHierarchy.h"
#include "shell/core/ISelectableViewController.h"
#include "shell/core/ModuleUpdatable.h"

// A window hierarchy with nothing in it; test doubles override only the look-ups they script.
class NullViewHierarchy : public IViewHierarchy {
public:
    Controller rootViewController() const override { return nullptr; }
    Controller topViewController(const Controller &) const override { return nullptr; }
    Controller navigationController(const Controller &) const override { return nullptr; }
    Controller tabBarController(const Controller &) const override { return nullptr; }
    Controller presentedViewController(const Controller &) const override { return nullptr; }
    bool isSplitViewController(const Controller &) const override { return false; }
    // An empty list, so a walk over children ends at once.
    std::vector<Controller> children(const Controller &) const override { return {}; }
    Controller firstViewControllerOfNavigation(const Controller &) const override { return nullptr; }
    std::shared_ptr<ModuleUpdatable> moduleUpdatable(const Controller &) const override { return nullptr; }
    std::shared_ptr<ISelectableViewController> selectableViewController(const Controller &) const override { return nullptr; }
    void push(const Controller &, const Controller &, bool) override {}
    void pop(const Controller &, bool) override {}
    void popToRoot(const Controller &, bool) override {}
    void popTo(const Controller &, const Controller &, bool) override {}
    void present(const Controller &, const Controller &, bool) override {}
    // The completion function is dropped without being called. A test whose code continues after
    // the dismissal has to override this and call it.
    void dismiss(const Controller &, bool, std::function<void()>) override {}
    void show(const Controller &, const Controller &) override {}
    void selectTab(const Controller &, long) override {}
};
