/*
 * Checks the registry that maps modules to assemblies: registration, lookup, building and the
 * error texts of each failure. Stub assemblies record what they were asked to build or fail on
 * demand, so results can be traced to the container. Modules are matched by name, which lets a
 * bare Module("home") find an assembly registered with deeplink patterns.
 */
#include "ShellTestSupport.h"

#include "shell/core/AssemblyContainer.h"

#include <gtest/gtest.h>

namespace {

// Turns the outcome of a call into one comparable string. The two bracketed texts keep an error
// without a description apart from a call that did not throw, and an exception of another type
// passes through to the test framework.
QString thrownMessage(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErrorBuilder &e) {
        return e.errorDescription.value_or(QStringLiteral("<no message>"));
    }
    return QStringLiteral("<nothing thrown>");
}

// Carries no data because the test compares only the pointer, to show that the same input object
// reaches the assembly.
struct HomeInput final : ModuleInput {};

TEST(AssemblyContainer, RegistryMessages)
{
    AssemblyContainer container;
    auto home = std::make_shared<StubAssembly>(Module::registered("home"));
    auto failing = std::make_shared<StubAssembly>(Module::registered("search"));
    // Makes the stub's build fail, so the table can check that the container puts its own text,
    // with the module name, in front of the inner message.
    failing->buildError = QStringLiteral("Wrong module input for SearchAssembly");
    container.registerAssembly(home);
    container.registerAssembly(failing);
    // Registered without a navigation handler, unlike todayList below, so asking for its handler
    // must fail even though the module itself is found.
    container.registerAssembly(std::make_shared<StubAssembly>(Module::registered("settings")));
    container.registerAssembly(std::make_shared<StubAssembly>(Module::registered("todayList"), std::make_shared<StubNavigationHandler>()));

    struct Case {
        const char *what;
        std::function<void()> call;
        QString message;
    };
    // The lambdas hold the container by reference and run only in the loop below, one after
    // another on the same registry.
    const std::vector<Case> cases{
        {"second home", [&] { container.registerAssembly(std::make_shared<StubAssembly>(Module::registered("home"))); },
         "Registering Assembly home multiple times not permitted"},
        {"assemble unknown", [&] { container.assemble(Module("calendar"), nullptr, ModulePresentationStyle::push); },
         "Assembly for module calendar not found"},
        {"handler unknown", [&] { container.navigationHandler(Module("calendar")); }, "Assembly for module calendar not found"},
        {"wrapped build", [&] { container.assemble(Module("search"), nullptr, ModulePresentationStyle::present); },
         "Can not build view controller for module search: Wrong module input for SearchAssembly"},
        {"wrapped handler", [&] { container.navigationHandler(Module("settings")); },
         "Can not build NavigationHandler for module settings: NavigationHandler not implemented"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(thrownMessage(c.call), c.message) << c.what;

    // Home, search, settings and todayList: the refused second home added nothing.
    EXPECT_EQ(container.assemblies.size(), 4u);
    EXPECT_EQ(container.assemblies.at(Module("home")), home) << "the first assembly stays";
}

TEST(AssemblyContainer, NameOnlyModuleFindsTheRegisteredAssemblyAndInputPassesThrough)
{
    AssemblyContainer container;
    auto home = std::make_shared<StubAssembly>(Module::registered("home"));
    container.registerAssembly(home);
    // Different patterns do not make a different module; the name alone is already taken, so this
    // registration throws.
    EXPECT_THROW(container.registerAssembly(std::make_shared<StubAssembly>(Module("home", QStringList{"other"}))), ErrorBuilder);

    auto input = std::make_shared<HomeInput>();
    container.assemble(Module("home"), input, ModulePresentationStyle::custom);
    EXPECT_EQ(home->builds, 1);
    EXPECT_EQ(home->lastInput, input);
    EXPECT_EQ(home->lastStyle, ModulePresentationStyle::custom);

    auto handler = std::make_shared<StubNavigationHandler>();
    container.registerAssembly(std::make_shared<StubAssembly>(Module::registered("list"), handler));
    EXPECT_EQ(container.navigationHandler(Module("list")), handler);

    // The registered key keeps the patterns it was registered with.
    const auto modules = container.modules();
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[0].deeplinks, QStringList{"home"});
    EXPECT_TRUE(modules[0].restrictedDeeplinks.isEmpty());
}

TEST(AssemblyContainer, StyleRawValues)
{
    // Pins the numeric values, so reordering the enumerators or inserting one in the middle fails
    // here.
    EXPECT_EQ(int(ModulePresentationStyle::present), 0);
    EXPECT_EQ(int(ModulePresentationStyle::push), 1);
    EXPECT_EQ(int(ModulePresentationStyle::child), 2);
    EXPECT_EQ(int(ModulePresentationStyle::custom), 3);
}

}  // namespace
