#pragma once

#include "shell/core/IAssemblyContainer.h"
#include "shell/core/ITransitionHandler.h"
#include "shell/core/IViewHierarchy.h"

#include <functional>
#include <memory>

// Builds screens through the module registry and places them in the on-screen hierarchy.
// It keeps nothing but the hierarchy port and a weak link to the registry, whose assemblies
// hold the handler: whoever made the registry owns it. Every step looks the hierarchy up again.
// Without a port (no window) or once the registry is gone every step is a no-op. Main thread only.
class TransitionHandler : public ITransitionHandler {
public:
    explicit TransitionHandler(std::shared_ptr<IAssemblyContainer> container, std::shared_ptr<IViewHierarchy> hierarchy = nullptr);

    void perform(const ITransition &transition) override;

    void openDeeplink(const Deeplink &deeplink) override;
    // A failure to build is printed; the other steps of a list still run.
    void push(const Module &module, const std::shared_ptr<ModuleInput> &input, bool animated) override;
    void present(const Module &module, const std::shared_ptr<ModuleInput> &input, bool animated) override;
    void show(const Module &module, const std::shared_ptr<ModuleInput> &input) override;

    void popToRoot(bool animated);
    void popTo(const std::shared_ptr<kit::ViewController> &viewController, bool animated);
    // Without a top view controller nothing happens and the completion never runs.
    void dismiss(bool animated, std::function<void()> completion);
    // The completion receives the root: after the dismissal, or at once when nothing is presented.
    void dismissAll(bool animated, std::function<void(std::shared_ptr<kit::ViewController>)> completion);
    void select(const std::shared_ptr<TabSelectable> &module, const std::shared_ptr<ModuleUpdateInput> &updateInput);
    void selectNested(const std::shared_ptr<TabSelectable> &module);

    // The registry's module for a URL; prints and throws when there is none.
    static Module resolveModule(const QString &url, const std::vector<Module> &modules);
    static bool matchesPattern(const QString &pattern, const QString &route);

    std::shared_ptr<IViewHierarchy> viewHierarchy() const { return hierarchy_; }
    void setViewHierarchy(std::shared_ptr<IViewHierarchy> hierarchy) { hierarchy_ = std::move(hierarchy); }

    std::weak_ptr<IAssemblyContainer> container;

private:
    using Controller = IViewHierarchy::Controller;
    Controller topViewController() const;
    Controller topNavigationController() const;
    // The registry's screen for the step, or nothing after printing why.
    Controller build(const Module &module, const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style);

    std::shared_ptr<IViewHierarchy> hierarchy_;
};
