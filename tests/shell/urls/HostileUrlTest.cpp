#include "HostileUrls.h"

#include "tests/app/AppTestSupport.h"

#include "platform/foundation/Uuid.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "app/AppDelegate.h"
#include "shell/core/DeeplinkResolver.h"
#include "store/model/List.h"

#include <QCryptographicHash>
#include <QDirIterator>

#include <map>
#include <set>

namespace urltests {
namespace {

using apptests::AppTest;

// The program's modules registered as the launch registers them, over a real store.
class RegisteredModules : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app_ = std::make_shared<AppDelegate>(root_);
        app_->registerAssemblies();
        ASSERT_EQ(root_.assemblyContainer()->modules().size(), 23u);
    }

    std::shared_ptr<AppDelegate> app_;
};

bool hasControlCharacter(const QString &line)
{
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            return true;
    }
    return false;
}

// What the steps of one resolved URL may be: a dismissal, then one of the task lists, then at
// most the editor over it. Anything else is a fault.
QString checkSteps(const std::vector<Transition> &steps)
{
    if (steps.empty())
        return QStringLiteral("nothing");
    if (!std::holds_alternative<TransitionType::DismissAll>(steps[0].type))
        return QStringLiteral("bad: first step is no dismissal");
    if (steps.size() < 2 || !std::holds_alternative<TransitionType::Show>(steps[1].type))
        return QStringLiteral("bad: no list shown");
    const QString shown = std::get<TransitionType::Show>(steps[1].type).module.name;
    static const std::set<QString> lists{QStringLiteral("inboxList"), QStringLiteral("list"), QStringLiteral("todayList")};
    if (!lists.count(shown))
        return QStringLiteral("bad: shows ") + shown;
    if (steps.size() == 2)
        return shown;
    if (steps.size() == 3 && shown == QLatin1String("todayList") && std::holds_alternative<TransitionType::Present>(steps[2].type)
        && std::get<TransitionType::Present>(steps[2].type).module.name == QLatin1String("newTask"))
        return shown + QStringLiteral("+newTask");
    return QStringLiteral("bad: extra steps after ") + shown;
}

// A million seeded URLs, in twenty shards of 50,000, through the resolver, the route parser and the task lists'
// navigation handlers: each either resolves to the steps a deeplink may stand for or is refused
// with the shell's error; nothing else is thrown, and no printed line carries a control character.
class UrlResolverShard : public RegisteredModules, public ::testing::WithParamInterface<int> {};

TEST_P(UrlResolverShard, AnyURLResolvesToListNavigationOrIsRefused)
{
    constexpr int perShard = 50000;
    std::mutex mutex;
    QStringList badLines;
    foundation::setPrintSink([&](const QString &line) {
        std::lock_guard lock(mutex);
        if (hasControlCharacter(line) && badLines.size() < 5)
            badLines << line.toUtf8().toPercentEncoding(" ");
    });
    HostileUrls urls(quint32(7919 * (GetParam() + 1)));
    std::map<QString, int> outcomes;
    int refused = 0;
    IAssemblyContainer &registry = *root_.assemblyContainer();
    for (int i = 0; i < perShard; ++i) {
        const QString url = urls.next();
        try {
            const QString outcome = checkSteps(DeeplinkResolver::transitions(Deeplink{url, {}}, registry));
            ++outcomes[outcome.startsWith(QLatin1String("bad")) ? outcome + QStringLiteral(" for ") + url : outcome];
        } catch (const ErrorBuilder &) {
            ++refused;
        }
    }
    foundation::setPrintSink(nullptr);

    for (const auto &[outcome, n] : outcomes)
        EXPECT_FALSE(outcome.startsWith(QLatin1String("bad"))) << outcome.toStdString();
    EXPECT_TRUE(badLines.isEmpty()) << badLines.join(QLatin1Char('\n')).toStdString();
    // The mutations reach every outcome, so the shard tests more than the refusal.
    EXPECT_GT(refused, perShard / 10);
    for (const char *reached : {"nothing", "inboxList", "list", "todayList", "todayList+newTask"})
        EXPECT_GT(outcomes[QString::fromLatin1(reached)], 100) << reached;
}

INSTANTIATE_TEST_SUITE_P(Shards, UrlResolverShard, ::testing::Range(0, 20));

// The whole way a URL takes once the window shows: the scene, the dismissal, the resolver and the
// real screens it leads to. Whatever the URL, only navigation happens: the store holds what it
// held, no file changes but the remembered screen, nothing is handed to the desktop, and the
// window keeps its two columns.
class HostileUrlScene : public RegisteredModules {
protected:
    void SetUp() override
    {
        RegisteredModules::SetUp();
        kit::Application::shared().setURLOpener([this](const QUrl &url) {
            handedOut << url.toString();
            return false;
        });
        seedStore();
        delegate_ = std::make_shared<SceneDelegate>(root_, SceneColumns::standard(), UnsavedEditsGate::shared());
        kit::SceneSession session;
        session.persistentIdentifier = QStringLiteral("test");
        scene_ = std::make_shared<kit::WindowScene>(session);
        scene_->setDelegate(delegate_);
        kit::Application::shared().addConnectedScene(scene_);
        delegate_->willConnectTo(scene_, session, kit::SceneConnectionOptions{});
        settle();
        storeBefore = storeContents();
        filesBefore = files();
    }

    void seedStore()
    {
        addTask({.name = QStringLiteral("due today"), .due = local(2026, 6, 15, 9, 0), .reminder = local(2026, 6, 15, 8, 45)});
        addTask({.name = QStringLiteral("in the inbox")});
        const auto ctx = store()->persistentContainer()->newBackgroundContext();
        ctx->performAndWait([&] {
            store()->createList(ctx, QStringLiteral("Errands"), false, true, 0, true,
                                [&](const std::shared_ptr<List> &list) { listId = list->listId(); });
        });
        settle();
        ASSERT_FALSE(listId.isNull());
    }

    // Every row the store holds, as text, read on a fresh context.
    QStringList storeContents()
    {
        QStringList rows;
        const auto ctx = store()->persistentContainer()->newBackgroundContext();
        ctx->performAndWait([&] {
            for (const auto &t : ctx->fetchAs<Task>(Task::fetchRequest()))
                rows << QStringLiteral("task %1 %2 done=%3 due=%4 note=%5 prio=%6 list=%7")
                            .arg(t->taskId().toString(), t->name().value_or(QString()))
                            .arg(t->isDone())
                            .arg(t->reminderDate() ? t->reminderDate()->timeIntervalSince1970() : -1.0)
                            .arg(t->note().value_or(QString()))
                            .arg(t->priority())
                            .arg(t->list() ? t->list()->listId().toString() : QString());
            for (const auto &l : ctx->fetchAs<List>(List::fetchRequest()))
                rows << QStringLiteral("list %1 %2").arg(l->listId().toString(), l->name().value_or(QString()));
        });
        rows.sort();
        return rows;
    }

    // Every file under the store's folder and the program's home, with a digest of its bytes;
    // left out are the standard settings file, where the list screens remember themselves, and
    // the analytics log, where every screen shown is counted.
    QStringList files()
    {
        // Settings are written in the background: the files as they are once that is done.
        foundation::UserDefaults::synchronizeAll();
        QStringList out;
        const QString settings = foundation::UserDefaults::standard().filePath();
        for (const QString &root : {dir_.path(), qEnvironmentVariable("QUILLORY_HOME")}) {
            QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (path == settings || path.contains(QLatin1String("/analytics")))
                    continue;
                QFile f(path);
                out << path + QLatin1Char(' ')
                           + (f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex()
                                                          : QByteArrayLiteral("unreadable"));
            }
        }
        out.sort();
        return out;
    }

    std::shared_ptr<kit::SplitViewController> split() const
    {
        return std::dynamic_pointer_cast<kit::SplitViewController>(delegate_->window->rootViewController());
    }

    // Opens the URL as the running scene is handed it and lets everything it started finish.
    void open(const QString &url)
    {
        delegate_->openURLContexts(scene_, {kit::OpenURLContext::fromString(url)});
        settle();
        clock_->advance(2.0);
        settle();
    }

    void expectOnlyNavigation(const std::string &what)
    {
        const auto s = split();
        ASSERT_TRUE(s) << what;
        EXPECT_EQ(s->viewControllers().size(), 2u) << what;
        EXPECT_EQ(storeContents(), storeBefore) << what;
        EXPECT_TRUE(handedOut.isEmpty()) << what << ": " << handedOut.join(QLatin1Char(' ')).toStdString();
    }

    QUuid listId;
    std::shared_ptr<SceneDelegate> delegate_;
    std::shared_ptr<kit::WindowScene> scene_;
    QStringList storeBefore;
    QStringList filesBefore;
    QStringList handedOut;
};

TEST_F(HostileUrlScene, BadURLsOnlyEverNavigate)
{
    ConsoleCapture console;
    const QString missing = foundation::uuidString(QUuid::createUuid());
    const QString existing = foundation::uuidString(listId);
    QString manyParameters = QStringLiteral("quillory://todayList?");
    for (int i = 0; i < 50000; ++i)
        manyParameters += QStringLiteral("a%1=b&").arg(i);
    const QStringList cases{
        QString(),
        QStringLiteral(" "),
        QStringLiteral("quillory:"),
        QStringLiteral("quillory://"),
        QStringLiteral("quillory:///"),
        QStringLiteral("quillory://unknownHost"),
        QStringLiteral("quillory://home"),
        QStringLiteral("quillory://settings?reset=1"),
        QStringLiteral("quillory://newTask?name=x&save=1"),
        QStringLiteral("quillory://todayList%00"),
        QStringLiteral("quillory://today%00List"),
        QStringLiteral("quillory://%00"),
        QStringLiteral("quillory://todayList?newTask%00"),
        QStringLiteral("quillory://todayList") + QString(QChar(0)) + QStringLiteral("newTask"),
        QStringLiteral("quillory://todayList/") + QString(1 << 20, QLatin1Char('a')),
        QStringLiteral("quillory://list?listId=") + QString(1 << 20, QLatin1Char('f')),
        manyParameters,
        QStringLiteral("quillory://list"),
        QStringLiteral("quillory://list?listId="),
        QStringLiteral("quillory://list?listId=not-a-uuid"),
        QStringLiteral("quillory://list?listId={") + missing,
        QStringLiteral("quillory://list?listId=") + missing + QStringLiteral("0"),
        QStringLiteral("quillory://list?listId=%7B") + missing + QStringLiteral("%7D"),
        QStringLiteral("quillory://list?listId=00000000-0000-0000-0000-000000000000"),
        QStringLiteral("quillory://list?listId=") + missing,
        QStringLiteral("quillory://list?listId=") + missing.toLower(),
        QStringLiteral("quillory://list?listId=") + existing.left(8) + QStringLiteral("%00") + existing.mid(8),
        QStringLiteral("quillory://list?listId=bad&listId=") + existing,
        QStringLiteral("quillory://list?listId=") + missing + QStringLiteral("&listId=") + existing,
        QStringLiteral("quillory://list?listid=") + existing,
        QStringLiteral("quillory://list?listId=") + existing + QStringLiteral("';DELETE FROM Task;--"),
        QStringLiteral("quillory://inboxList?listId=") + existing + QStringLiteral("&newTask&newTask"),
        QStringLiteral("quillory://todayList?newTask&newTask=1&newTask"),
        QStringLiteral("http://todayList"),
        QStringLiteral("https://example.com/todayList?newTask"),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("file:///todayList"),
        QStringLiteral("file://") + dir_.path() + QStringLiteral("/Quillory.sqlite"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("javascript://todayList/%0Aalert(1)"),
        QStringLiteral("data:text/html,<script>alert(1)</script>"),
        QStringLiteral("mailto:someone@example.com?body=todayList"),
        QStringLiteral("QUILLORY://todayList"),
        QStringLiteral("quillory://todayList/../../etc/passwd"),
        QStringLiteral("quillory://../../../etc/passwd"),
        QStringLiteral("quillory://list/..%2F..%2Fetc?listId=..%2F..%2F"),
        QStringLiteral("quillory://%2e%2e/%2e%2e/todayList"),
        QStringLiteral("quillory://t\u00f6dayList"),
        QStringLiteral("quillory://todayList?\u00fc=\U0001F600"),
        QStringLiteral("quillory://\u202etodayList"),
        QStringLiteral("quillory://\uff54\uff4f\uff44\uff41\uff59\uff2c\uff49\uff53\uff54"),
        QStringLiteral("quillory://todayList") + QString(QChar(0xD800)),
        QStringLiteral("quillory://todayList\n\x1b[31mred"),
        QStringLiteral("quillory://todayList\r\nX-Injected: 1"),
        QStringLiteral("quillory://.*"),
        QStringLiteral("quillory://(a+)+$"),
        QStringLiteral("quillory://%@"),
        QStringLiteral("quillory://user:pass@todayList:99999"),
        QStringLiteral("quillory://[::1]/todayList"),
        QStringLiteral("quillory://[todayList"),
        QStringLiteral("quillory://todayList#newTask"),
        QStringLiteral("quillory:todayList"),
        QStringLiteral("todayList"),
        QStringLiteral("/todayList?newTask"),
    };
    for (const QString &url : cases) {
        const std::string what = DeeplinkResolver::printableUrl(url.left(120)).toStdString();
        open(url);
        expectOnlyNavigation(what);
        // The editor a URL may open is left unsaved: closing it keeps the store as it was.
        if (split()->presentedViewController()) {
            split()->dismiss(false, nullptr);
            settle();
            EXPECT_EQ(storeContents(), storeBefore) << what;
        }
    }
    EXPECT_EQ(files(), filesBefore);
    for (const QString &line : console.lines().filter(QStringLiteral("⛔")))
        EXPECT_FALSE(hasControlCharacter(line)) << line.toUtf8().toPercentEncoding(" ").toStdString();

    // The same path does navigate: the list that exists is shown in the detail column.
    open(QStringLiteral("quillory://list?listId=") + existing);
    const auto detail = split()->viewControllers().back();
    const auto nav = std::dynamic_pointer_cast<kit::NavigationController>(detail);
    const auto top = nav ? nav->topViewController() : detail;
    EXPECT_NE(QString::fromUtf8(typeid(*top).name()).indexOf(QLatin1String("ListViewController")), -1);
    expectOnlyNavigation("a list that exists");
}

// A seeded sample of 2,000 random URLs, in four shards, through the whole way, with the same
// promise.
class HostileUrlSceneShard : public HostileUrlScene, public ::testing::WithParamInterface<int> {};

TEST_P(HostileUrlSceneShard, RandomURLsOnlyEverNavigate)
{
    ConsoleCapture console;
    HostileUrls urls(quint32(424242 + GetParam()));
    for (int i = 0; i < 500; ++i) {
        const QString url = urls.next();
        open(url);
        const auto s = split();
        ASSERT_TRUE(s) << i;
        ASSERT_EQ(s->viewControllers().size(), 2u) << i << " " << DeeplinkResolver::printableUrl(url).toStdString();
    }
    expectOnlyNavigation("after the sample");
    EXPECT_EQ(files(), filesBefore);
}

INSTANTIATE_TEST_SUITE_P(Shards, HostileUrlSceneShard, ::testing::Range(0, 4));

}  // namespace
}  // namespace urltests
