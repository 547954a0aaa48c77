/*
 * Gives navigation tests a real window, scene and split view, and a TransitionHandler that works
 * on them through KitViewHierarchy. A test registers modules with add(), sends transitions through
 * perform(), calls settle() to let movement finish, and then compares the kit's stacks with the
 * screens kept by each ScreenAssembly. The kit's application object is shared between tests, so it
 * is reset both before and after each one.
 */
#pragma once

#include "../core/ShellTestSupport.h"

#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/kit/application/SystemAppearance.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/kit/presentation/Window.h"
#include "platform/kit/application/WindowScene.h"
#include "support/ShownWindow.h"
#include "shell/core/AssemblyContainer.h"
#include "shell/core/TransitionHandler.h"
#include "ui/navigation/KitViewHierarchy.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

// A plain screen known by its name.
class NamedScreen : public kit::ViewController {
public:
    explicit NamedScreen(QString name) : name(std::move(name)) {}
    QString name;
};

// Builds a new NamedScreen under its module's name each time, remembering how it was asked.
class ScreenAssembly final : public IAssembly {
public:
    explicit ScreenAssembly(QString name, std::shared_ptr<INavigationHandler> handler = nullptr)
        : module_(Module::registered(name)), handler_(std::move(handler))
    {
    }
    Module module() const override { return module_; }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &, ModulePresentationStyle style) override
    {
        // Noted before the failure check, so a build that throws still counts as a request.
        styles.push_back(style);
        if (failure)
            throw ErrorBuilder(*failure);
        // Replaced on every build: after a second push of the same module, last is the newer
        // screen and the older one is no longer reachable from here.
        last = std::make_shared<NamedScreen>(module_.name);
        return last;
    }
    std::shared_ptr<INavigationHandler> navigationHandler() override
    {
        // A module registered without a handler can still be built and shown, but a deeplink to it
        // ends in this error.
        if (!handler_)
            throw ErrorBuilder::navigationHandlerNotImplemented();
        return handler_;
    }

    std::vector<ModulePresentationStyle> styles;
    std::shared_ptr<NamedScreen> last;
    std::optional<QString> failure;

private:
    Module module_;
    std::shared_ptr<INavigationHandler> handler_;
};

// The program's window on the virtual clock: a split view of two navigation controllers
// (home, today) as the first scene's window root, and a handler over the real kit.
class KitHierarchyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
        kit::Application::shared().reset();
        scene = std::make_shared<kit::WindowScene>(kit::SceneSession{});
        kit::Application::shared().addConnectedScene(scene);
        home = std::make_shared<NamedScreen>("home");
        today = std::make_shared<NamedScreen>("today");
        homeNav = std::make_shared<kit::NavigationController>(home);
        todayNav = std::make_shared<kit::NavigationController>(today);
        split = std::make_shared<kit::SplitViewController>();
        split->setViewControllers({homeNav, todayNav});
        // The scene must already be connected to the application, and the split view must have its
        // two columns, before the window shows them.
        window.show(split, QSize(1000, 700), scene);
        handler = std::make_shared<TransitionHandler>(registry, std::make_shared<KitViewHierarchy>());
    }
    void TearDown() override
    {
        window.close();
        scene.reset();
        // Runs events still queued from closing the window before the application state is reset.
        QCoreApplication::processEvents();
        kit::Application::shared().reset();
    }

    std::shared_ptr<ScreenAssembly> add(const QString &name, std::shared_ptr<INavigationHandler> navigation = nullptr)
    {
        auto assembly = std::make_shared<ScreenAssembly>(name, std::move(navigation));
        registry->registerAssembly(assembly);
        return assembly;
    }
    void perform(TransitionType::Value type) { handler->perform(Transition(std::move(type))); }
    // Nothing is moving any more.
    void settle() { window.settle(); }

    // Declared first, so the virtual clock exists before the window and the handler are made and
    // is destroyed after them.
    dispatch::ScopedVirtualClock clock;
    std::shared_ptr<kit::WindowScene> scene;
    testsupport::ShownWindow window;
    std::shared_ptr<NamedScreen> home, today;
    std::shared_ptr<kit::NavigationController> homeNav, todayNav;
    std::shared_ptr<kit::SplitViewController> split;
    // The fixture has to hold the registry, because the handler does not keep it alive; once the
    // registry is gone the handler builds nothing.
    std::shared_ptr<AssemblyContainer> registry = std::make_shared<AssemblyContainer>();
    std::shared_ptr<TransitionHandler> handler;
};
