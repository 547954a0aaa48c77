/*
 * Gives the app tests a composition root that works on a temporary store, a recording notification
 * centre and a virtual clock, together with simple column screens. ColumnAssembly builds
 * ColumnScreens under a module name, and testColumns recognises home and the Today list by that
 * name. AppTest resets the shared application, defaults and edit gate, puts its store and centre
 * into the root, and lets queued work finish before taking things down. Store and centre work is
 * queued, so a test calls settle before it looks at the results.
 */
#pragma once

#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Console.h"
#include "support/ConsoleCapture.h"
#include "support/seeding/TaskSeed.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/application/SceneManifest.h"
#include "platform/kit/presentation/SplitViewControllerDelegate.h"
#include "platform/kit/views/ViewAnimation.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/kit/presentation/Window.h"
#include "platform/kit/application/WindowScene.h"
#include "tests/support/doubles/RecordingNotificationCenter.h"
#include "app/SceneColumns.h"
#include "app/SceneDelegate.h"
#include "app/WindowFrameKeeper.h"
#include "shell/core/AssemblyContainer.h"
#include "shell/core/CompositionRoot.h"
#include "shell/core/ErrorBuilder.h"
#include "shell/core/IAssembly.h"
#include "shell/core/UnsavedEditsGate.h"
#include "store/dates/AppCalendar.h"
#include "store/services/CoreDataService.h"
#include "store/services/GroupDataManager.h"
#include "store/model/RepeatRule.h"
#include "store/model/Task.h"
#include "ui/navigation/KitViewHierarchy.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>

#include <memory>
#include <mutex>
#include <optional>

namespace apptests {

// A column screen standing in for a module's controller; it can be the split view's delegate.
class ColumnScreen final : public kit::ViewController, public kit::SplitViewControllerDelegate {
public:
    explicit ColumnScreen(QString name) : name(std::move(name)) {}
    QString name;
    // Runs once the view is loaded, as a screen's own start does.
    std::function<void(ColumnScreen &)> whenLoaded;

protected:
    void loadView() override
    {
        // The base call comes first because it provides the view that is then named.
        kit::ViewController::loadView();
        view()->setObjectName(name);
    }
    void viewDidLoad() override
    {
        kit::ViewController::viewDidLoad();
        if (whenLoaded)
            whenLoaded(*this);
    }
};

// What the test columns are opened with.
struct ColumnInput final : ModuleInput {
    std::optional<UserStateSettings> restored;
    std::shared_ptr<kit::ViewController> delegate;
};

// Builds a ColumnScreen under a module name and remembers its inputs; may refuse to build.
class ColumnAssembly final : public IAssembly {
public:
    explicit ColumnAssembly(QString name, std::shared_ptr<INavigationHandler> handler = nullptr)
        : name_(std::move(name)), handler_(std::move(handler))
    {
    }
    Module module() const override { return Module::registered(name_); }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override
    {
        // Recorded before the refusal below, so inputs and styles grow with every call while built
        // grows only on success; after a refusal their indexes no longer match. An input that is
        // null or not a ColumnInput is stored as null.
        inputs.push_back(std::dynamic_pointer_cast<ColumnInput>(input));
        styles.push_back(style);
        if (fails)
            throw ErrorBuilder(QStringLiteral("refused"));
        auto screen = std::make_shared<ColumnScreen>(name_);
        // Copied at build time: a hook set on the assembly later does not reach screens already
        // built.
        screen->whenLoaded = whenLoaded;
        built.push_back(screen);
        return screen;
    }
    std::shared_ptr<INavigationHandler> navigationHandler() override
    {
        if (!handler_)
            throw ErrorBuilder::navigationHandlerNotImplemented();
        return handler_;
    }

    std::vector<std::shared_ptr<ColumnInput>> inputs;
    std::vector<ModulePresentationStyle> styles;
    std::vector<std::shared_ptr<ColumnScreen>> built;
    bool fails = false;
    std::function<void(ColumnScreen &)> whenLoaded;

private:
    QString name_;
    std::shared_ptr<INavigationHandler> handler_;
};

// The test columns: inputs are ColumnInput, controllers are ColumnScreens of the right name.
inline SceneColumns testColumns()
{
    SceneColumns columns;
    columns.homeInput = [](const std::optional<UserStateSettings> &restored) {
        auto input = std::make_shared<ColumnInput>();
        input->restored = restored;
        return input;
    };
    // The cast turns a null or foreign controller into null, so such a column is simply not home.
    columns.isHome = [](const SceneColumns::Controller &c) {
        const auto screen = std::dynamic_pointer_cast<ColumnScreen>(c);
        return screen && screen->name == QLatin1String("home");
    };
    columns.todayListInput = [](const SceneColumns::Controller &home) {
        auto input = std::make_shared<ColumnInput>();
        input->delegate = home;
        return input;
    };
    columns.isTodayList = [](const SceneColumns::Controller &c) {
        const auto screen = std::dynamic_pointer_cast<ColumnScreen>(c);
        return screen && screen->name == QLatin1String("todayList");
    };
    return columns;
}

// A wall time in Berlin, the zone every test here runs in.
inline foundation::Date berlin(int y, int mo, int d, int h = 0, int mi = 0)
{
    // Months count from 1 and a time left out means midnight. For example, berlin(2026, 6, 15, 8)
    // is 06:00 UTC, as Berlin is two hours ahead in June.
    return foundation::Date::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone(QByteArrayLiteral("Europe/Berlin"))));
}

using testsupport::TaskSeed;

// A copy of a task's fields that a test can compare after the context is gone. When no task has
// the id, exists stays false and the rest keep their defaults.
struct TaskState {
    bool exists = false;
    bool isDone = false;
    std::optional<foundation::Date> reminderDate;
    std::optional<foundation::Date> localNotificationDate;
};

// A container over a real store file in a temporary directory, a recording notification
// centre, Berlin time on a virtual clock, the kit's window hierarchy, clean user defaults.
class AppTest : public ::testing::Test {
protected:
    AppTest() : clock_(local(2026, 6, 15, 8, 0)) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        kit::Application::shared().reset();
        kit::ViewAnimation::setAnimationsInstant(true);
        UnsavedEditsGate::shared().reset();
        auto &defaults = foundation::UserDefaults::standard();
        // The standard defaults are shared by the whole process, so a value left by one test would
        // change the next.
        for (const QString key : {"restoration", "userInterfaceStyle", "cohort_date"})
            defaults.removeObject(key);
        defaults.removeObject(WindowFrameKeeper::frameKey());
        defaults.removeObject(WindowFrameKeeper::primaryColumnWidthKey());
        if (auto group = GroupDataManager::shared().sharedDefaults())
            group->removeObject(QString::fromLatin1(GroupDataManager::taskIdsKey));

        center_->setAuthorizationStatus(usernotifications::AuthorizationStatus::authorized);
        root_.notificationCenter = [center = center_] { return center; };
        const QString path = dir_.path();
        // Registers the test's store under the name the root uses, with its files in the temporary
        // directory. The path is captured by value because the factory may run after SetUp has
        // returned.
        root_.container->singleton<std::shared_ptr<CoreDataService>>(QStringLiteral("localStorage"), [this, path] {
            return std::make_shared<CoreDataService>(root_.localNotificationsService(), path);
        });
        root_.installViewHierarchy(std::make_shared<KitViewHierarchy>());
    }

    void TearDown() override
    {
        // Work still queued may use the store, the centre or the clock, so it runs before the
        // windows and the application are reset.
        settle();
        // Loops over a copy, since hiding a window could change the application's own list of
        // scenes.
        for (const auto &scene : std::vector<kit::ScenePtr>(kit::Application::shared().connectedScenes()))
            if (auto d = scene->delegate())
                if (d->window)
                    d->window->hide();
        kit::Application::shared().reset();
        kit::ViewAnimation::setAnimationsInstant(false);
        UnsavedEditsGate::shared().reset();
    }

    static foundation::Date local(int y, int mo, int d, int h = 0, int mi = 0) { return berlin(y, mo, d, h, mi); }

    std::shared_ptr<CoreDataService> store() { return root_.localStorage(); }

    // Lets the writer queue, the centre and the main queue finish what they were given.
    void settle()
    {
        // One stage can queue work for another: a save may report on the main queue, and that
        // callback may call the centre or the store again. Three rounds cover short chains; a
        // longer one needs another settle.
        for (int i = 0; i < 3; ++i) {
            if (root_.container->contains(QStringLiteral("localStorage"))) {
                // An empty block that is waited for takes its place behind the work already queued
                // for the writer, so its return means that work is done.
                const auto ctx = store()->persistentContainer()->newBackgroundContext();
                ctx->performAndWait([] {});
            }
            center_->waitUntilIdle();
            clock_->runPending();
        }
    }

    QUuid addTask(const TaskSeed &seed)
    {
        const QUuid id = testsupport::seedTask(*store(), seed);
        settle();
        return id;
    }

    TaskState readTask(const QUuid &id)
    {
        TaskState state;
        // A new context reads what was stored, not objects a test still holds. The body fills
        // state by reference, so it has to run before withTask returns.
        store()->withTask(id, store()->persistentContainer()->newBackgroundContext(), [&](const std::shared_ptr<Task> &task) {
            if (!task)
                return;
            state.exists = true;
            state.isDone = task->isDone();
            state.reminderDate = task->reminderDate();
            state.localNotificationDate = task->localNotificationDate();
        });
        return state;
    }

    int taskCount()
    {
        int count = 0;
        const auto ctx = store()->persistentContainer()->newBackgroundContext();
        // A failed count gives -1, which can't be mistaken for the 0 of an empty store.
        ctx->performAndWait([&] { count = int(ctx->count(objectstore::FetchRequest(Task::entityName())).value_or(-1)); });
        return count;
    }

    // Members are destroyed in reverse order of declaration. root_ goes first, while the centre,
    // clock and calendar settings it may use still exist; dir_ goes last, so the files are removed
    // only after the root has let go of the store.
    QTemporaryDir dir_;
    ScopedCalendarSettings berlin_{QStringLiteral("Europe/Berlin"), QStringLiteral("en_US")};
    dispatch::ScopedVirtualClock clock_;
    std::shared_ptr<usernotifications::RecordingNotificationCenter> center_ =
        std::make_shared<usernotifications::RecordingNotificationCenter>();
    CompositionRoot root_;
};

}  // namespace apptests
