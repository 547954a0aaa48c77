#pragma once

#include "QStringPrinting.h"
#include "support/seeding/TaskSeed.h"

#include "modules/home/home/HomeAssembly.h"
#include "modules/home/home/HomeModuleInput.h"
#include "platform/kit/lists/CollectionViewFlowLayout.h"
#include "platform/kit/views/NibRegistry.h"
#include "modules/home/home/HomeViewController.h"
#include "modules/home/search/SearchAssembly.h"
#include "tests/support/doubles/RecordingSink.h"
#include "platform/dispatch/VirtualClock.h"
#include "shell/core/ITransitionHandler.h"
#include "store/dates/AppCalendar.h"
#include "store/services/CoreDataService.h"
#include "store/model/ListSettingsType.h"
#include "support/ShownWindow.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>
#include <optional>
#include <vector>

class ListService;
class ListSettingsService;
class StateRestorationService;
class TasksService;
class UserService;

namespace hometest {

// The input the test composition gives each screen Home opens: what Home asked for.
struct LinkInput : ModuleInput {
    QString module;
    std::optional<ListSettingsType> type;
    std::optional<QUuid> listId;
    std::weak_ptr<HomeViewController> home;
};

// Remembers every navigation step; opens nothing.
class RecordingTransitionHandler final : public ITransitionHandler {
public:
    struct Step {
        QString kind;   // "present", "show", "push"
        QString module;
        std::shared_ptr<ModuleInput> input;
        bool animated = false;
    };
    void perform(const ITransition &transition) override;
    void openDeeplink(const Deeplink &) override {}
    void push(const Module &module, const std::shared_ptr<ModuleInput> &input, bool animated) override
    {
        steps.push_back({QStringLiteral("push"), module.name, input, animated});
    }
    void present(const Module &module, const std::shared_ptr<ModuleInput> &input, bool animated) override
    {
        steps.push_back({QStringLiteral("present"), module.name, input, animated});
    }
    void show(const Module &module, const std::shared_ptr<ModuleInput> &input) override
    {
        steps.push_back({QStringLiteral("show"), module.name, input, false});
    }
    // "show todayList today", "show list plain <id>", "present newList"…
    QStringList described() const;

    std::vector<Step> steps;
};

// A store whose reminder requests go nowhere.
class QuietStore : public CoreDataService {
public:
    explicit QuietStore(const QString &directory) : CoreDataService(nullptr, directory) {}
    void scheduleNotification(const std::shared_ptr<Task> &) override {}
    void removePendingNotifications(const QList<QUuid> &) override {}
};

using testsupport::TaskSeed;

// A real store in a temporary directory, Berlin time, a virtual clock, recorded analytics and
// navigation, and the home and search modules built through their assemblies.
class HomeModuleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Waits for the store's writer queue, then runs what the main queue has due; twice, so
    // work queued by the merge lands too.
    void deliver();
    foundation::Date local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) const;
    QUuid addTask(const TaskSeed &seed);
    QUuid addList(const QString &name);
    QStringList listNamesInStoreOrder() const;
    qint64 count(const QString &entity) const;

    // Builds Home (and its search) and shows it in a window of the given width.
    std::shared_ptr<HomeViewController> showHome(std::optional<UserStateSettings> restored = std::nullopt, int width = 400);
    // The title and count text an entry shows ("" when none).
    QString itemTitle(int section, int item) const;
    QString itemCount(int section, int item) const;
    // Events sent to the analytics clients, "usage name {…}" / "product name".
    QStringList sent() const;

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScopedCalendarSettings> calendar;
    std::unique_ptr<dispatch::ScopedVirtualClock> clock;
    std::unique_ptr<analytics::ScopedRecordingSink> sink;
    std::shared_ptr<QuietStore> store;
    std::shared_ptr<TasksService> tasksService;
    std::shared_ptr<ListService> listService;
    std::shared_ptr<ListSettingsService> listSettingsService;
    std::shared_ptr<UserService> userService;
    std::shared_ptr<StateRestorationService> restoration;
    std::shared_ptr<RecordingTransitionHandler> transitions;
    std::shared_ptr<SearchAssembly> searchAssembly;
    std::shared_ptr<HomeAssembly> homeAssembly;
    testsupport::ShownWindow window;
    std::shared_ptr<HomeViewController> home;
};

}  // namespace hometest
