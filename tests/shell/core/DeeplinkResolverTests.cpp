/*
 * Follows a deeplink from URL text to navigation steps. The URL becomes a route, the route is
 * matched by prefix against the registered modules' patterns in descending order, and the module
 * found supplies a handler that returns the transitions. The first tests need only a list of
 * modules, while the fixture at the end fills an assembly container with stubs to cover the last
 * stage. Failures arrive as thrown errors, and console capture checks which of them also print a
 * line.
 */
#include "ShellTestSupport.h"

#include "shell/core/AssemblyContainer.h"
#include "shell/core/DeeplinkResolver.h"
#include "shell/core/DeeplinkRoute.h"

#include <gtest/gtest.h>

namespace {

struct TodayListInput final : ModuleInput {};
struct NewTaskInput final : ModuleInput {};

std::vector<Module> registeredModules(QStringList names)
{
    std::vector<Module> modules;
    for (const auto &name : names)
        modules.push_back(Module::registered(name));
    return modules;
}

// The name of the module a URL resolves to, or the failure message.
QString resolved(const QString &url, const std::vector<Module> &modules)
{
    // Folds success and failure into one string, so a table can hold both outcomes in a single
    // column. An error without a description would give just the "error: " prefix.
    try {
        return DeeplinkResolver::resolveModule(url, modules).name;
    } catch (const ErrorBuilder &e) {
        return QStringLiteral("error: ") + e.errorDescription.value_or(QString());
    }
}

// Descending order puts a longer name ahead of its own prefix. Matching accepts prefixes, so if
// "list" were tried before "listSettings", the route "/listSettings" would stop at the wrong
// module.
TEST(Deeplinks, PatternsAreTriedInDescendingOrder)
{
    // Registration order must not matter: shuffle it.
    QStringList names = allModuleNames();
    std::reverse(names.begin(), names.end());
    // The reversed list is already the expected descending order, so without this swap the test
    // would pass even if nothing were sorted. It exchanges "search" (index 3) and "customRepeat"
    // (index 17).
    std::swap(names[3], names[17]);
    const QStringList expected{
        "todayList", "sort", "settings", "search", "repeatPreview", "priorityPreview", "notes", "newTask", "newList",
        "localNotifications", "listSettings", "listPreview", "list", "inboxList", "icons", "homeViewSelection", "home",
        "customRepeat", "colors", "calendarPreview", "calendar", "appearance", "acknowledgments"};
    EXPECT_EQ(DeeplinkResolver::orderedPatterns(registeredModules(names)), expected);

    std::vector<Module> withAddressOnly = registeredModules({"home"});
    withAddressOnly.push_back(Module("list"));   // no patterns: contributes nothing
    EXPECT_EQ(DeeplinkResolver::orderedPatterns(withAddressOnly), QStringList{"home"});
}

TEST(Deeplinks, EveryModuleResolvesByItsOwnName)
{
    const auto modules = registeredModules(allModuleNames());
    // Captures output for the whole loop, since a URL that resolves must print nothing.
    ConsoleCapture console;
    for (const auto &name : allModuleNames())
        EXPECT_EQ(resolved(QStringLiteral("quillory://") + name, modules), name);
    EXPECT_TRUE(console.lines().isEmpty());
}

TEST(Deeplinks, ResolutionTable)
{
    const auto modules = registeredModules(allModuleNames());
    // 1,048,576 characters, used once as a path behind a valid host and once as an unknown host,
    // so that length alone neither breaks a match nor cuts a message.
    const QString big(1 << 20, QLatin1Char('z'));
    struct Case {
        QString url;
        QString expected;
    };
    const std::vector<Case> cases{
        {"quillory://listSettings", "listSettings"},
        {"quillory://list", "list"},
        {"quillory://lists", "list"},
        {"quillory://listPreview", "listPreview"},
        {"quillory://homeViewSelection", "homeViewSelection"},
        {"quillory://calendarPreview", "calendarPreview"},
        {"quillory://list/x?listId=E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "list"},
        {"quillory://todayList?newTask", "todayList"},
        {"quillory://todayList#newTask", "todayList"},
        {"quillory://user@todayList:8080/x", "todayList"},
        {"quillory://%6CistSettings", "listSettings"},   // the host is read decoded
        {"quillory://inbox%4Cist", "inboxList"},
        {"quillory:///todayList", "todayList"},          // no host: the path alone
        {"https://example.org/todayList", "todayList"}, // another scheme: the path alone
        {"/settings", "settings"},
        {"quillory://todayList/" + big, "todayList"},
        {"https://todayList", "error: Can't resolve deeplink: https://todayList"},
        {"Quillory://todayList", "error: Can't resolve deeplink: Quillory://todayList"}, // the scheme is exact
        {"quillory:todayList", "error: Can't resolve deeplink: quillory:todayList"},
        {"quillory:", "error: Can't resolve deeplink: quillory:"},
        {"quillory://", "error: Can't resolve deeplink: quillory://"},
        {"", "error: Can't resolve deeplink: "},
        {"quillory://unknown", "error: Can't resolve deeplink: quillory://unknown"},
        {"quillory://TodayList", "error: Can't resolve deeplink: quillory://TodayList"},
        {"quillory://lis", "error: Can't resolve deeplink: quillory://lis"},
    };
    // The label is cut to 80 characters so that a failing long URL does not flood the test output.
    for (const auto &c : cases)
        EXPECT_EQ(resolved(c.url, modules), c.expected) << c.url.left(80).toStdString();

    // Created after the table has run, so the lines printed by its failing cases are not counted
    // and exactly one is expected.
    ConsoleCapture console;
    EXPECT_TRUE(resolved(QStringLiteral("quillory://") + big, modules).startsWith("error: Can't resolve deeplink: "));
    // Stops the test here if nothing was printed, before the first line is read.
    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_EQ(console.lines()[0], QStringLiteral("⛔ can't resolve deeplink quillory://") + big);
}

TEST(Deeplinks, FailuresPrintOneLineWithControlCharactersEncoded)
{
    const auto modules = registeredModules(allModuleNames());
    ConsoleCapture console;
    EXPECT_EQ(resolved(QStringLiteral("quillory://nothing"), modules), "error: Can't resolve deeplink: quillory://nothing");
    // The input holds an escape sequence that clears a terminal, followed by a newline. Encoded as
    // %1B and %0A, neither reaches the console raw, and one failure stays on one line. The thrown
    // message is encoded in the same way.
    EXPECT_EQ(resolved(QStringLiteral("x:\x1b[2J\n"), modules), "error: Can't resolve deeplink: x:%1B[2J%0A");
    EXPECT_EQ(console.lines(), (QStringList{"⛔ can't resolve deeplink quillory://nothing", "⛔ can't resolve deeplink x:%1B[2J%0A"}));
    // A decoded newline in the route still resolves by its prefix.
    EXPECT_EQ(resolved(QStringLiteral("quillory://settings%0Aevil"), modules), "settings");
}

TEST(Deeplinks, PatternMatching)
{
    struct Case {
        const char *pattern;
        const char *route;
        bool matches;
    };
    // A pattern matches from the start of the route after an implied slash, and anything may
    // follow, as "/list/abc/edit/more" shows. "%@" needs at least one character, so "/list//edit"
    // and "/list/" are refused. Other characters are literal: the dot in "a.b" does not match "x",
    // and "(x)+" is no repetition.
    const std::vector<Case> cases{
        {"listSettings", "/listSettings", true},
        {"list", "/listSettings", true},
        {"list", "/lis", false},
        {"list", "list", false},
        {"list", "", false},
        {"list/%@/edit", "/list/1/edit", true},
        {"list/%@/edit", "/list/abc/edit/more", true},
        {"list/%@/edit", "/list//edit", false},
        {"list/%@", "/list/", false},
        {"list/%@", "/list/7", true},
        {"a.b", "/axb", false},
        {"a.b", "/a.b", true},
        {"(x)+", "/(x)+", true},
        {"(x)+", "/xx", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeeplinkResolver::matchesPattern(c.pattern, c.route), c.matches) << c.pattern << " / " << c.route;
}

TEST(Deeplinks, RouteParts)
{
    struct Case {
        QString url;
        QString route;
    };
    const std::vector<Case> cases{
        {"quillory://listSettings", "/listSettings"},
        {"quillory://list/x?y=1", "/list/x"},
        {"quillory://list/a%20b", "/list/a b"},
        {"other://list/x", "/x"},
        {"quillory://[::1]/p", "/::1/p"},
        {"quillory:", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeeplinkRoute::parse(c.url).route(), c.route) << c.url.toStdString();
}

// Resolution over the registry, with the list screens' handlers standing in.
class DeeplinkTransitions : public ::testing::Test {
protected:
    // Registers every module name, but only "todayList", "list" and "inboxList" get a handler. The
    // rest carry a null one, which makes their stub assembly throw when asked for it.
    void SetUp() override
    {
        todayHandler = std::make_shared<StubNavigationHandler>([](const Deeplink &deeplink) {
            std::vector<Transition> steps{Transition(TransitionType::DismissAll{false, {}}),
                                          Transition(TransitionType::Show{Module("todayList"), std::make_shared<TodayListInput>()})};
            // Searches the whole URL text, so the word counts wherever it stands, even as the
            // value in "?from=newTask".
            if (deeplink.url.contains(QStringLiteral("newTask")))
                steps.emplace_back(TransitionType::Present{Module("newTask"), std::make_shared<NewTaskInput>(), true});
            return steps;
        });
        for (const auto &name : allModuleNames()) {
            std::shared_ptr<INavigationHandler> handler;
            if (name == "todayList")
                handler = todayHandler;
            else if (name == "list" || name == "inboxList")
                handler = std::make_shared<StubNavigationHandler>();
            container.registerAssembly(std::make_shared<StubAssembly>(Module::registered(name), handler));
        }
    }

    // Returns a marker when nothing is thrown, so an unexpected success shows up as a text
    // mismatch. The error caught must carry a description, because it is dereferenced directly.
    QString failure(const QString &url)
    {
        try {
            DeeplinkResolver::transitions(Deeplink{url, {}}, container);
        } catch (const ErrorBuilder &e) {
            return *e.errorDescription;
        }
        return QStringLiteral("<no failure>");
    }

    AssemblyContainer container;
    // Shared with the registered assembly, so a test can read which URLs reached the handler.
    std::shared_ptr<StubNavigationHandler> todayHandler;
};

TEST_F(DeeplinkTransitions, TodayListWithNewTaskAnywhereOpensTheEditorOverToday)
{
    const auto plain = DeeplinkResolver::transitions(Deeplink{QStringLiteral("quillory://todayList"), {}}, container);
    // The size is asserted before indexing, so a short result ends the test instead of reading
    // past the end.
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<TransitionType::DismissAll>(plain[0].type));
    ASSERT_TRUE(std::holds_alternative<TransitionType::Show>(plain[1].type));
    EXPECT_EQ(std::get<TransitionType::Show>(plain[1].type).module.name, "todayList");

    const auto withEditor = DeeplinkResolver::transitions(Deeplink{QStringLiteral("quillory://todayList?from=newTask"), {}}, container);
    ASSERT_EQ(withEditor.size(), 3u);
    ASSERT_TRUE(std::holds_alternative<TransitionType::Present>(withEditor[2].type));
    EXPECT_EQ(std::get<TransitionType::Present>(withEditor[2].type).module.name, "newTask");
    // Both URLs arrive whole, query included, and one call to the resolver asks the handler once.
    EXPECT_EQ(todayHandler->asked, (QStringList{"quillory://todayList", "quillory://todayList?from=newTask"}));
}

TEST_F(DeeplinkTransitions, FailuresReachTheCallerBeforeAnyHandlerRuns)
{
    ConsoleCapture console;
    // The module resolves, but its assembly throws "NavigationHandler not implemented"; the caller
    // receives that text behind a prefix naming the module.
    EXPECT_EQ(failure(QStringLiteral("quillory://newTask")),
              "Can not build NavigationHandler for module newTask: NavigationHandler not implemented");
    // "todayList" in the query must not attract the link: the host alone picks "settings", and the
    // today handler stays unasked.
    EXPECT_EQ(failure(QStringLiteral("quillory://settings?x=todayList")),
              "Can not build NavigationHandler for module settings: NavigationHandler not implemented");
    EXPECT_EQ(failure(QStringLiteral("quillory:")), "Can't resolve deeplink: quillory:");
    EXPECT_TRUE(todayHandler->asked.isEmpty());
    EXPECT_EQ(console.lines(), QStringList{"⛔ can't resolve deeplink quillory:"}) << "registry failures print nothing here";

    // A handler that returns no steps makes the deeplink do nothing.
    EXPECT_TRUE(DeeplinkResolver::transitions(Deeplink{QStringLiteral("quillory://list?listId=nope"), {}}, container).empty());
}

}  // namespace
