#pragma once

#include "QStringPrinting.h"
#include "StoredTask.h"
#include "support/seeding/TaskSeed.h"

#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Date.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/kit/presentation/Window.h"
#include "platform/kit/application/WindowScene.h"
#include "tests/support/doubles/RecordingNotificationCenter.h"
#include "support/ShownWindow.h"
#include "shell/core/AssemblyContainer.h"
#include "shell/core/TransitionHandler.h"
#include "shell/core/tracking/IAdjustTrackingService.h"
#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"
#include "store/dates/AppCalendar.h"
#include "store/services/CoreDataService.h"
#include "store/services/ListService.h"
#include "store/services/ListSettingsService.h"
#include "store/services/LocalNotificationsService.h"
#include "store/services/TasksService.h"
#include "store/services/UserService.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace editortest {

struct Event {
    QString sink;   // "product" or "usage"
    QString name;
    QVariantMap properties;
};

// Both analytics sinks write into one journal, so the order across them shows.
struct Journal {
    std::vector<Event> events;
    int createdTasksCount = 0;
    QStringList names() const;
    int count(const QString &name) const;
};

class RecordingAmplitude final : public IAmplitudeTrackingService {
public:
    explicit RecordingAmplitude(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}
    void logEvent(const QString &name, const std::optional<QVariantMap> &properties) override;
    void incrementCompletedTasksCount() override {}
    void incrementCreatedTasksCount() override { ++journal->createdTasksCount; }
    void incrementCreatedListsCount() override {}
    void setCohortDate() override {}
    std::shared_ptr<Journal> journal;
};

class RecordingFirebase final : public IFirebaseTrackingService {
public:
    explicit RecordingFirebase(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}
    void configure() override {}
    void logScreenView(const QString &screenName, const std::optional<QString> &screenClass) override;
    void logEvent(const QString &name, const std::optional<QVariantMap> &parameters) override;
    std::shared_ptr<Journal> journal;
};

class NoAdjust final : public IAdjustTrackingService {
public:
    void setDeviceToken(const QByteArray &) override {}
    void trackEvent(const QString &) override {}
    void setEnabled(bool) override {}
};

// Remembers every navigation step a router asks for.
class RecordingTransitionHandler final : public ITransitionHandler {
public:
    struct Step {
        QString kind;
        QString moduleName;
        std::shared_ptr<ModuleInput> input;
    };
    void perform(const ITransition &transition) override;
    void openDeeplink(const Deeplink &) override {}
    void push(const Module &module, const std::shared_ptr<ModuleInput> &input, bool) override
    {
        steps.push_back({QStringLiteral("push"), module.name, input});
    }
    void present(const Module &module, const std::shared_ptr<ModuleInput> &input, bool) override
    {
        steps.push_back({QStringLiteral("present"), module.name, input});
    }
    void show(const Module &module, const std::shared_ptr<ModuleInput> &input) override
    {
        steps.push_back({QStringLiteral("show"), module.name, input});
    }
    template <typename Input>
    std::shared_ptr<Input> lastInput() const
    {
        return steps.empty() ? nullptr : std::dynamic_pointer_cast<Input>(steps.back().input);
    }
    std::vector<Step> steps;
};

using moduletest::StoredTask;
using testsupport::TaskSeed;

// A real store in a temporary directory, Berlin time in en_US, a virtual clock at 08:00 on
// Monday 15 June 2026, a recording notification centre and recording analytics sinks.
class EditorStoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Lets the writer queue, the main queue and the notification centre finish, twice over.
    void deliver();
    foundation::Date local(int y, int mo, int d, int h = 0, int mi = 0) const;

    QUuid addTask(const TaskSeed &seed);
    QUuid addList(const QString &name, const std::optional<QString> &color = std::nullopt,
                  const std::optional<QString> &icon = std::nullopt);
    std::optional<StoredTask> readTask(const QUuid &taskId) const;
    std::vector<StoredTask> allTasks() const;
    // Identifiers of the reminders waiting in the notification centre.
    QStringList pendingReminders() const;
    // Puts a reminder of the task in the centre as the store would.
    void schedulePending(const QUuid &taskId);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScopedCalendarSettings> calendar;
    std::unique_ptr<dispatch::ScopedVirtualClock> clock;
    std::shared_ptr<usernotifications::RecordingNotificationCenter> center;
    std::shared_ptr<LocalNotificationsService> localNotificationsService;
    std::shared_ptr<CoreDataService> store;
    std::shared_ptr<TasksService> tasksService;
    std::shared_ptr<ListSettingsService> listSettingsService;
    std::shared_ptr<UserService> userService;
    std::shared_ptr<ListService> listService;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<RecordingAmplitude> amplitude = std::make_shared<RecordingAmplitude>(journal);
    std::shared_ptr<RecordingFirebase> firebase = std::make_shared<RecordingFirebase>(journal);
    std::shared_ptr<NoAdjust> adjust = std::make_shared<NoAdjust>();
};

// The store above plus a window on screen whose root screen presents the modules under test
// through the real registry and transition handler.
class EditorScreenTest : public EditorStoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Present the module from the top of the window, then let the animations end.
    void present(const QString &moduleName, const std::shared_ptr<ModuleInput> &input);
    void settle();
    // The topmost presented screen.
    std::shared_ptr<kit::ViewController> top() const;
    template <typename T>
    T *find(const QString &identifier) const
    {
        return window->findChild<T *>(identifier);
    }
    void tap(const QString &identifier);
    // Writes the window as "<name>-light.png" or "<name>-dark.png" under the test output.
    void snapshot(const QString &name, kit::UserInterfaceStyle style);
    // The editor and its pickers, built by their assemblies over this store (EditorModules.cpp).
    void registerEditorModules();

    std::shared_ptr<kit::WindowScene> scene;
    testsupport::ShownWindow window;
    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<AssemblyContainer> registry = std::make_shared<AssemblyContainer>();
    std::shared_ptr<TransitionHandler> handler;
};

}  // namespace editortest
