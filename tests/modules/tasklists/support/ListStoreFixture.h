/*
 * Supplies the store fixture for the list tests and the doubles that stand in for analytics and
 * navigation. A test describes a task with TaskFields, lets the code under test act, calls
 * settle(), and compares the StoredTask read back. Both analytics sinks share the fixture's
 * journal, so the order of events across the two can be checked as well as their names. Navigation
 * steps pile up in the transition handler as plain values.
 */
#pragma once

#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Date.h"
#include "platform/usernotifications/RecordingNotificationCenter.h"
#include "shell/core/ITransitionHandler.h"
#include "shell/core/tracking/IAmplitudeTrackingService.h"
#include "shell/core/tracking/IFirebaseTrackingService.h"
#include "store/AppCalendar.h"
#include "store/CoreDataService.h"
#include "store/ITasksTrackingService.h"
#include "store/LocalNotificationsService.h"
#include "store/RepeatRuleModel.h"
#include "store/TasksService.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace liststest {

// Both analytics sinks writing into one journal: "usage <name>", "product <name>", "usage screen <name>".
class EventJournal {
public:
    // The lock allows lines to come from a queue's thread while the test thread takes them.
    void add(const QString &line)
    {
        std::lock_guard lock(mutex_);
        lines_ << line;
    }
    QStringList take()
    {
        std::lock_guard lock(mutex_);
        // Leaves an empty journal behind, so each call returns only the lines added since the one
        // before; a second call straight after returns an empty list.
        return std::exchange(lines_, {});
    }

private:
    std::mutex mutex_;
    QStringList lines_;
};

// Event parameters are dropped: a test can check names and order through the journal, but not
// parameter values.
class JournalUsageSink final : public IFirebaseTrackingService {
public:
    explicit JournalUsageSink(std::shared_ptr<EventJournal> journal) : journal_(std::move(journal)) {}
    void configure() override {}
    void logScreenView(const QString &screenName, const std::optional<QString> &) override
    {
        journal_->add(QStringLiteral("usage screen ") + screenName);
    }
    void logEvent(const QString &name, const std::optional<QVariantMap> &) override { journal_->add(QStringLiteral("usage ") + name); }

private:
    std::shared_ptr<EventJournal> journal_;
};

// Of the counters only completed tasks leave a line, "product +completed". Created tasks, created
// lists and the cohort date pass silently, so a journal comparison says nothing about them.
class JournalProductSink final : public IAmplitudeTrackingService {
public:
    explicit JournalProductSink(std::shared_ptr<EventJournal> journal) : journal_(std::move(journal)) {}
    void logEvent(const QString &name, const std::optional<QVariantMap> &) override { journal_->add(QStringLiteral("product ") + name); }
    void incrementCompletedTasksCount() override { journal_->add(QStringLiteral("product +completed")); }
    void incrementCreatedTasksCount() override {}
    void incrementCreatedListsCount() override {}
    void setCohortDate() override {}

private:
    std::shared_ptr<EventJournal> journal_;
};

// Fills the tracking slot of TasksService, so completing a task through the fixture's tasksService
// adds nothing to the journal by this route.
class NoTasksTracking final : public ITasksTrackingService {
public:
    void trackCompleteTask(const std::optional<QVariantMap> &) const override {}
};

// Remembers every navigation step instead of carrying it out.
class RecordingTransitionHandler final : public ITransitionHandler {
public:
    // Stores the same variant type that push, present and show build below, so steps from the four
    // calls keep their order in one vector.
    void perform(const ITransition &transition) override { transitions.push_back(transition.transitionType()); }
    // Deeplinks are only counted and do not enter transitions, so onlyPresented() does not notice
    // them.
    void openDeeplink(const Deeplink &) override { ++deeplinks; }
    void push(const Module &module, const std::shared_ptr<ModuleInput> &input, bool animated) override
    {
        transitions.push_back(TransitionType::Push{module, input, animated});
    }
    void present(const Module &module, const std::shared_ptr<ModuleInput> &input, bool animated) override
    {
        transitions.push_back(TransitionType::Present{module, input, animated});
    }
    void show(const Module &module, const std::shared_ptr<ModuleInput> &input) override
    {
        transitions.push_back(TransitionType::Show{module, input});
    }

    // The module input of the only step, which must be an animated present of `name`.
    template <class Input>
    std::shared_ptr<Input> onlyPresented(const QString &name) const
    {
        // Each failed EXPECT is paired with a null return, because ASSERT cannot be used in a
        // function with a result. Callers check the pointer before using it.
        EXPECT_EQ(transitions.size(), 1u);
        if (transitions.size() != 1)
            return nullptr;
        const auto *present = std::get_if<TransitionType::Present>(&transitions.front());
        EXPECT_TRUE(present) << "not a present step";
        if (!present)
            return nullptr;
        EXPECT_EQ(present->module.name, name);
        EXPECT_FALSE(present->module.deeplinks.has_value());
        EXPECT_TRUE(present->animated);
        // Gives null both for an input of another type and for a missing one; either way the test
        // fails here.
        auto input = std::dynamic_pointer_cast<Input>(present->input);
        EXPECT_TRUE(input) << "wrong input type";
        return input;
    }

    std::vector<TransitionType::Value> transitions;
    int deeplinks = 0;
};

// What a task holds, read on a fresh background context.
struct StoredTask {
    std::optional<QString> name;
    std::optional<QString> note;
    qint16 priority = 0;
    bool isDone = false;
    std::optional<foundation::Date> reminderDate;
    std::optional<foundation::Date> localNotificationDate;
    std::optional<QString> repeatPeriod;
    // Stays empty when the task has no repeat rule.
    std::optional<RepeatRuleModel> rule;
    std::optional<QUuid> listId;
    foundation::Date displayOrderDate;
};

// Every member has a default, so a test can name just the fields it cares about with designated
// initializers, in declaration order.
struct TaskFields {
    QString name = QStringLiteral("Task");
    std::optional<QString> note{};
    qint16 priority = 0;
    // Names differ from the stored ones: due is written to the task's reminderDate, while reminder
    // goes to its localNotificationDate.
    std::optional<foundation::Date> due{};
    std::optional<foundation::Date> reminder{};
    std::optional<QString> period{};
    std::optional<RepeatRuleModel> rule{};
    // The list must already be stored, so addList() comes before addTask().
    std::optional<QUuid> listId{};
    // When true, addTask() also sets the completed date to the current virtual time.
    bool isDone = false;
    std::optional<foundation::Date> displayOrder{};   // default: now
};

// The real store on a file in a temporary directory, the real reminder service over an
// in-memory notification centre, Berlin time and a virtual clock.
class ListStoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Lets the store's writer queue, the notification centre's queue and the main queue run
    // until nothing is left.
    void settle();
    // With the time left out this is midnight, so local(2026, 6, 15) is the start of that day.
    foundation::Date local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) const;

    QUuid addTask(const TaskFields &fields);
    QUuid addList(const QString &name, bool hideCompleted = false, qint16 sort = 0, bool ascending = true);
    std::optional<StoredTask> readTask(const QUuid &taskId) const;
    QStringList pendingIdentifiers() const;
    // Puts a pending reminder for the task into the centre, as a past scheduling would have.
    void addPendingReminder(const QUuid &taskId, foundation::Date date);

    // Declared first and therefore destroyed last, so the directory is removed only after the
    // other members are gone.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<dispatch::ScopedVirtualClock> clock;
    std::unique_ptr<ScopedCalendarSettings> calendar;
    std::shared_ptr<usernotifications::RecordingNotificationCenter> center;
    std::shared_ptr<LocalNotificationsService> localNotificationsService;
    std::shared_ptr<CoreDataService> store;
    std::shared_ptr<TasksService> tasksService;
    // Has to stay above the two sinks: default member initializers run in declaration order, and
    // both sinks copy this pointer.
    std::shared_ptr<EventJournal> journal = std::make_shared<EventJournal>();
    std::shared_ptr<JournalUsageSink> usageSink = std::make_shared<JournalUsageSink>(journal);
    std::shared_ptr<JournalProductSink> productSink = std::make_shared<JournalProductSink>(journal);
    std::shared_ptr<RecordingTransitionHandler> transitionHandler = std::make_shared<RecordingTransitionHandler>();
};

}  // namespace liststest

// gtest finds PrintTo by argument-dependent lookup, so it sits in the global namespace together
// with QString. Failure messages then show the text in quotes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
