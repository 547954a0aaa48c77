#pragma once

#include "support/ConsoleCapture.h"
#include "shell/core/ErrorBuilder.h"
#include "shell/core/IAssembly.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// A navigation handler that answers with what the test gives it and remembers what it was asked.
class StubNavigationHandler final : public INavigationHandler {
public:
    // Without an answer function the handler returns no steps, which stands for a deeplink that
    // does nothing.
    explicit StubNavigationHandler(std::function<std::vector<Transition>(const Deeplink &)> answer = {}) : answer_(std::move(answer)) {}
    std::vector<Transition> transitions(const Deeplink &deeplink) override
    {
        // Recorded before the answer runs, so a URL is kept even if the answer throws.
        asked << deeplink.url;
        return answer_ ? answer_(deeplink) : std::vector<Transition>{};
    }
    QStringList asked;

private:
    std::function<std::vector<Transition>(const Deeplink &)> answer_;
};

// An assembly registered under a module name; it builds nothing and may be told to fail.
class StubAssembly final : public IAssembly {
public:
    explicit StubAssembly(Module module, std::shared_ptr<INavigationHandler> handler = nullptr) : module_(std::move(module)), handler_(std::move(handler)) {}

    Module module() const override { return module_; }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override
    {
        // Counted and stored before the possible throw, so failed builds leave a trace too.
        ++builds;
        lastInput = input;
        lastStyle = style;
        if (buildError)
            throw ErrorBuilder(*buildError);
        return nullptr;
    }
    std::shared_ptr<INavigationHandler> navigationHandler() override
    {
        // A null handler means the module has none, reported by throwing rather than by returning
        // null.
        if (!handler_)
            throw ErrorBuilder::navigationHandlerNotImplemented();
        return handler_;
    }

    int builds = 0;
    std::shared_ptr<ModuleInput> lastInput;
    ModulePresentationStyle lastStyle = ModulePresentationStyle::child;
    // When set, build() throws an error with this text; otherwise it returns a null controller.
    std::optional<QString> buildError;

private:
    Module module_;
    std::shared_ptr<INavigationHandler> handler_;
};

// The program's 23 module names, alphabetical.
inline const QStringList &allModuleNames()
{
    // Built on first use and shared by all callers, so the returned reference stays valid between
    // calls.
    static const QStringList names{
        "acknowledgments", "appearance", "calendar", "calendarPreview", "colors", "customRepeat", "home", "homeViewSelection",
        "icons", "inboxList", "list", "listPreview", "listSettings", "localNotifications", "newList", "newTask",
        "notes", "priorityPreview", "repeatPreview", "search", "settings", "sort", "todayList"};
    return names;
}
