/*
 * Checks the actions of a task row in both directions: from the action to the picker, alert or
 * deletion it causes, and from a picker's answer back to the stored task. A small screen,
 * interactor, presenter and router supply the services; the tested behaviour comes from the
 * interfaces they implement. A request runs from the interactor through the weakly held screen to
 * the sheets and ends in the recording transition handler or in a presented alert. Answers are
 * sent by calling the screen's delegate methods and are stored on return, while notification work
 * needs settle().
 */
#include "ListStoreTest.h"

#include "modules/common/rowactions/ISwipeActionsInteractable.h"
#include "modules/common/rowactions/ISwipeActionsPresentable.h"
#include "modules/common/rowactions/ISwipeActionsRoutable.h"
#include "modules/common/rowactions/ISwipeActionsViewable.h"
#include "modules/common/rowactions/ITasksActionsInteractable.h"
#include "modules/common/rowactions/ITasksActionsViewable.h"
#include "modules/common/rowactions/RowActionSheets.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/Uuid.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/application/NotificationSettings.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/presentation/ViewController.h"
#include "shell/core/tracking/ListTrackingService.h"
#include "store/dates/FrequencyPeriod.h"
#include "ui/panel/PanelTransition.h"

#include <gtest/gtest.h>

using namespace moduletest;
using namespace SwipeActionsDTO;

namespace {

// The smallest screen that adopts the row layers the way the list screens do.
class RowScreen;

// The view is held weakly, so the presenter does not keep a closed screen alive; once the screen
// is gone rowActionsView() returns null and there is nothing to display on.
class RowPresenter final : public ISwipeActionsPresentable {
public:
    std::shared_ptr<ISwipeActionsViewable> rowActionsView() const override { return view.lock(); }
    std::weak_ptr<ISwipeActionsViewable> view;
};

// One object serves both interfaces, so opening a picker, removing a task and storing an answer
// share the same services. The prepareOpen methods and removeTask() are inherited; the class
// itself hands out the members a test has set.
class RowInteractor final : public ISwipeActionsInteractable, public ITasksActionsInteractable {
public:
    std::shared_ptr<ISwipeActionsPresentable> rowActionsPresenter() const override { return presenter; }
    std::shared_ptr<IListTrackingService> rowActionsListTrackingService() const override { return listTrackingService; }
    std::shared_ptr<ILocalNotificationsService> rowActionsLocalNotificationsService() const override
    {
        return localNotificationsService;
    }
    std::shared_ptr<ITasksService> rowActionsTasksService() const override { return tasksService; }

    std::shared_ptr<RowPresenter> presenter;
    std::shared_ptr<IListTrackingService> listTrackingService;
    std::shared_ptr<ILocalNotificationsService> localNotificationsService;
    std::shared_ptr<ITasksService> tasksService;
};

// Hands over the fixture's recording transition handler, which is where a test later finds the
// input of the module that was requested.
class RowRouter final : public ISwipeActionsRoutable {
public:
    std::shared_ptr<ITransitionHandler> rowActionsTransitionHandler() const override { return transitionHandler; }
    std::shared_ptr<ITransitionHandler> transitionHandler;
};

// The display calls are passed on to RowActionSheets, and the pickers' answers arrive on the
// inherited delegate methods. As a real ViewController it can also present the permission alert,
// which shownAlert() reads.
class RowScreen final : public kit::ViewController, public ISwipeActionsViewable, public ITasksActionsViewable {
public:
    std::shared_ptr<ISwipeActionsRoutable> rowActionsRouter() const override { return router; }
    std::shared_ptr<PanelTransition> rowActionsTransition() const override { return transition; }
    std::shared_ptr<PanelTransition> rowActionsRepeatPreviewTransition() const override { return repeatPreviewTransition; }
    std::shared_ptr<ITasksActionsInteractable> rowActionsInteractor() const override { return interactor; }
    void displayOpenCalendarPreview(const PrepareOpenCalendarPreview::ViewModel &m) override { sheets.openCalendarPreview(m); }
    void displayOpenLocalNotificationsPreview(const PrepareOpenLocalNotificationsPreview::ViewModel &m) override
    {
        sheets.openLocalNotificationsPreview(m);
    }
    void showNotificationsPermissionAlert() override { sheets.showNotificationsPermissionAlert(); }
    void displayOpenRepeatPreview(const PrepareOpenRepeatPreview::ViewModel &m) override { sheets.openRepeatPreview(m); }
    void displayOpenNotes(const PrepareOpenNotes::ViewModel &m) override { sheets.openNotes(m); }
    void displayOpenPriorityPreview(const PrepareOpenPriorityPreview::ViewModel &m) override { sheets.openPriorityPreview(m); }

    RowActionSheets sheets{*this};
    std::shared_ptr<RowInteractor> interactor;
    std::shared_ptr<RowRouter> router;
    // Half the screen height on the phone for the calendar and the reminder time; the repeat and
    // priority pickers are expected at 0.8.
    std::shared_ptr<PanelTransition> transition = std::make_shared<PanelTransition>(0.5);
    std::shared_ptr<PanelTransition> repeatPreviewTransition = std::make_shared<PanelTransition>(0.8);
};

// A centre whose authorisation request fails with an error while its settings still say authorised.
class FailingRequestCenter final : public usernotifications::IUserNotificationCenter {
public:
    explicit FailingRequestCenter(std::shared_ptr<usernotifications::RecordingNotificationCenter> inner) : inner(std::move(inner)) {}
    void setDelegate(std::weak_ptr<usernotifications::UserNotificationCenterDelegate> d) override { inner->setDelegate(d); }
    std::shared_ptr<usernotifications::UserNotificationCenterDelegate> delegate() const override { return inner->delegate(); }
    void setNotificationCategories(const QList<usernotifications::NotificationCategory> &c) override
    {
        inner->setNotificationCategories(c);
    }
    QList<usernotifications::NotificationCategory> notificationCategories() const override
    {
        return inner->notificationCategories();
    }
    // The inner centre still sees and records the request, but its answer is thrown away: the
    // caller gets not granted together with a storageFailed error, whatever the inner centre
    // decided.
    void requestAuthorization(usernotifications::AuthorizationOptions options, AuthorizationHandler handler) override
    {
        inner->requestAuthorization(options, [handler](bool, std::optional<usernotifications::NotificationError>) {
            handler(false, usernotifications::NotificationError{usernotifications::NotificationError::Code::storageFailed,
                                                                QStringLiteral("failed")});
        });
    }
    void getNotificationSettings(SettingsHandler handler) override { inner->getNotificationSettings(std::move(handler)); }
    void add(const usernotifications::NotificationRequest &r, AddHandler h) override { inner->add(r, std::move(h)); }
    void getPendingNotificationRequests(PendingHandler h) override { inner->getPendingNotificationRequests(std::move(h)); }
    QList<usernotifications::NotificationRequest> pendingNotificationRequests() const override
    {
        return inner->pendingNotificationRequests();
    }
    void removePendingNotificationRequests(const QStringList &ids) override { inner->removePendingNotificationRequests(ids); }
    void removeAllPendingNotificationRequests() override { inner->removeAllPendingNotificationRequests(); }
    void getDeliveredNotifications(DeliveredHandler h) override { inner->getDeliveredNotifications(std::move(h)); }
    void removeDeliveredNotifications(const QStringList &ids) override { inner->removeDeliveredNotifications(ids); }
    void removeAllDeliveredNotifications() override { inner->removeAllDeliveredNotifications(); }

    std::shared_ptr<usernotifications::RecordingNotificationCenter> inner;
};

// Wires the four small classes to the services of the store fixture. The screen owns interactor
// and router, and a test that resets screen simulates closing it while the interactor, held here
// as well, can still be called.
class RowActions : public ListStoreTest {
protected:
    void SetUp() override
    {
        ListStoreTest::SetUp();
        // The shared application may carry state from an earlier test, so it is cleared before a
        // screen exists.
        kit::Application::shared().reset();
        screen = std::make_shared<RowScreen>();
        presenter = std::make_shared<RowPresenter>();
        presenter->view = screen;
        interactor = std::make_shared<RowInteractor>();
        interactor->presenter = presenter;
        // Usage and product events reach the journal; the first service is null, which the events
        // logged here do not need.
        interactor->listTrackingService = std::make_shared<ListTrackingService>(nullptr, productSink, usageSink);
        interactor->localNotificationsService = localNotificationsService;
        interactor->tasksService = tasksService;
        screen->interactor = interactor;
        screen->router = std::make_shared<RowRouter>();
        screen->router->transitionHandler = transitionHandler;
    }
    void TearDown() override
    {
        // Finder, launcher and URL opener are process-wide, and a launcher may refer to a local
        // variable of the finished test, so they are removed here.
        kit::NotificationSettings::setFinder(nullptr);
        kit::NotificationSettings::setLauncher(nullptr);
        kit::Application::shared().setURLOpener(nullptr);
        screen.reset();
        ListStoreTest::TearDown();
    }

    std::shared_ptr<kit::AlertController> shownAlert() const
    {
        return std::dynamic_pointer_cast<kit::AlertController>(screen->presentedViewController());
    }

    // Finds an action by style instead of by position, because cancel need not be the first in the
    // list. With cancel true the first cancel action matches; with false the first of another
    // style, here the settings button. If none matches, the test is marked failed and 0 is
    // returned so that it can go on.
    static std::size_t indexOf(const kit::AlertController &alert, bool cancel)
    {
        for (std::size_t i = 0; i < alert.actions().size(); ++i)
            if ((alert.actions()[i]->style() == kit::AlertAction::Style::cancel) == cancel)
                return i;
        ADD_FAILURE() << "no such action";
        return 0;
    }
    static std::size_t cancelIndex(const kit::AlertController &alert) { return indexOf(alert, true); }
    static std::size_t settingsIndex(const kit::AlertController &alert) { return indexOf(alert, false); }

    std::shared_ptr<RowScreen> screen;
    std::shared_ptr<RowPresenter> presenter;
    std::shared_ptr<RowInteractor> interactor;
};

// ---------------------------------------------------------------- opening the pickers

struct PickerCase {
    // Selects the branch in the test body and is also the module name the transition handler looks
    // for.
    const char *name;
    kit::UserInterfaceIdiom idiom;
    std::optional<double> panel;   // the fraction of the transitioning delegate; none: no delegate
};

// GoogleTest finds this by its argument type and prints for example "notes pad" in place of the
// raw bytes of the struct.
void PrintTo(const PickerCase &c, std::ostream *os) { *os << c.name << (c.idiom == kit::UserInterfaceIdiom::pad ? " pad" : " phone"); }

class PickerOpening : public RowActions, public ::testing::WithParamInterface<PickerCase> {
protected:
    // Turns the delegate into the value the table holds: none for no delegate, otherwise the
    // panel's height fraction. A delegate of another type also yields none, so the extra
    // expectation is what keeps it from passing as a pad case.
    static std::optional<double> fractionOf(const std::shared_ptr<kit::ViewControllerTransitioningDelegate> &d)
    {
        if (!d)
            return std::nullopt;
        const auto panel = std::dynamic_pointer_cast<PanelTransition>(d);
        EXPECT_TRUE(panel) << "not a panel";
        return panel ? std::optional<double>(panel->occupiedScreenHeightFraction) : std::nullopt;
    }
};

// One body covers four pickers. Each branch calls the interactor, compares the recorded input with
// what went in and leaves the delegate and the expected events for the common checks at the end.
TEST_P(PickerOpening, LogsFirstThenPresentsThePickerWithTheRowsValuesAndThisScreenAsDelegate)
{
    const auto &c = GetParam();
    // Set before the action, because the panel depends on the idiom at the moment the picker is
    // opened.
    kit::ScopedIdiom idiom(c.idiom);
    const QUuid taskId = QUuid::createUuid();
    const auto due = local(2026, 6, 20, 9, 30);
    const QString name = QString::fromLatin1(c.name);
    // Stays null for notes, which has no panel in either idiom, and so agrees with the nullopt of
    // its two table rows.
    std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioning;
    // Stays empty for priorityPreview, so the final comparison proves that opening it logs
    // nothing.
    QStringList expectedEvents;

    if (name == "calendarPreview") {
        interactor->prepareOpenCalendarPreview({taskId, due});
        expectedEvents = {"usage Calendar_Preview_Swipe_Action_Click", "product Calendar_Preview_Swipe_Action_Click"};
        const auto input = transitionHandler->onlyPresented<CalendarPreviewModuleInput>(name);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->taskId, taskId);
        EXPECT_EQ(input->selectedDate, due);
        // The cast back to RowScreen allows comparing with the screen itself; the answers will go
        // to the object the row belongs to.
        EXPECT_EQ(std::dynamic_pointer_cast<RowScreen>(input->delegate), screen);
        transitioning = input->transitioningDelegate;
    } else if (name == "repeatPreview") {
        const RepeatRuleModel rule{rawValue(FrequencyPeriod::weekly), 2, QList<int>{2, 4}};
        interactor->prepareOpenRepeatPreview({taskId, QStringLiteral("kRepeatCustom"), rule, due});
        expectedEvents = {"usage Repeat_Period_Preview_Swipe_Action_Click", "product Repeat_Period_Preview_Swipe_Action_Click"};
        const auto input = transitionHandler->onlyPresented<RepeatPreviewModuleInput>(name);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->taskId, taskId);
        EXPECT_EQ(input->repeatPeriod, QStringLiteral("kRepeatCustom"));
        EXPECT_EQ(input->repeatRuleModel, rule);
        EXPECT_EQ(input->reminderDate, due);
        EXPECT_EQ(std::dynamic_pointer_cast<RowScreen>(input->delegate), screen);
        transitioning = input->transitioningDelegate;
    } else if (name == "notes") {
        interactor->prepareOpenNotes({taskId, QStringLiteral("Buy oat milk")});
        expectedEvents = {"usage Notes_Swipe_Action_Click", "product Notes_Swipe_Action_Click"};
        const auto input = transitionHandler->onlyPresented<NotesModuleInput>(name);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->taskId, taskId);
        EXPECT_EQ(input->text, QStringLiteral("Buy oat milk"));
        EXPECT_EQ(std::dynamic_pointer_cast<RowScreen>(input->delegate), screen);
    } else if (name == "priorityPreview") {
        interactor->prepareOpenPriorityPreview({taskId, PriorityType::medium});
        const auto input = transitionHandler->onlyPresented<PriorityPreviewModuleInput>(name);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->taskId, taskId);
        EXPECT_EQ(input->selectedPriority, PriorityType::medium);
        EXPECT_EQ(std::dynamic_pointer_cast<RowScreen>(input->delegate), screen);
        transitioning = input->transitioningDelegate;
    } else {
        FAIL() << "unknown case";
    }
    // The lists are compared whole, so the usage event must come before the product event and no
    // third event may appear.
    EXPECT_EQ(journal->take(), expectedEvents);
    EXPECT_EQ(fractionOf(transitioning), c.panel);
}

// Each picker runs once per idiom, eight cases in all. A fraction is expected on the phone for
// three of them, and on the pad there is no panel.
INSTANTIATE_TEST_SUITE_P(
    RowActions, PickerOpening,
    ::testing::Values(PickerCase{"calendarPreview", kit::UserInterfaceIdiom::phone, 0.5},
                      PickerCase{"calendarPreview", kit::UserInterfaceIdiom::pad, std::nullopt},
                      PickerCase{"repeatPreview", kit::UserInterfaceIdiom::phone, 0.8},
                      PickerCase{"repeatPreview", kit::UserInterfaceIdiom::pad, std::nullopt},
                      PickerCase{"notes", kit::UserInterfaceIdiom::phone, std::nullopt},
                      PickerCase{"notes", kit::UserInterfaceIdiom::pad, std::nullopt},
                      PickerCase{"priorityPreview", kit::UserInterfaceIdiom::phone, 0.8},
                      PickerCase{"priorityPreview", kit::UserInterfaceIdiom::pad, std::nullopt}));

TEST_F(RowActions, ADueDateActionWithoutDateOrTaskPassesNeither)
{
    // Both values are optional on the way in and must stay empty in the input, not turn into a
    // null id or today's date.
    interactor->prepareOpenCalendarPreview({std::nullopt, std::nullopt});
    const auto input = transitionHandler->onlyPresented<CalendarPreviewModuleInput>(QStringLiteral("calendarPreview"));
    ASSERT_TRUE(input);
    EXPECT_FALSE(input->taskId);
    EXPECT_FALSE(input->selectedDate);
}

TEST_F(RowActions, AClosedScreenReceivesNothing)
{
    screen.reset();   // the presenter held it weakly
    // The interactor still runs without a view: the notes action is logged although no screen can
    // show the picker, while the priority action has no events to log.
    interactor->prepareOpenNotes({QUuid::createUuid(), std::nullopt});
    interactor->prepareOpenPriorityPreview({QUuid::createUuid(), PriorityType::high});
    EXPECT_TRUE(transitionHandler->transitions.empty());
    EXPECT_EQ(journal->take(), QStringList({"usage Notes_Swipe_Action_Click", "product Notes_Swipe_Action_Click"}));
}

// ---------------------------------------------------------------- the reminder bell

TEST_F(RowActions, TheBellAsksForAuthorisationEveryTimeThenOpensThePickerWithoutAList)
{
    kit::ScopedIdiom idiom(kit::UserInterfaceIdiom::phone);
    const QUuid taskId = QUuid::createUuid();
    const auto time = local(2026, 6, 15, 18, 0);
    // The second round shows that an earlier answer is not remembered: both the request and the
    // settings query are made again, so the counts equal the round number.
    for (int round = 1; round <= 2; ++round) {
        transitionHandler->transitions.clear();
        interactor->prepareOpenLocalNotificationsPreview({taskId, time});
        EXPECT_EQ(journal->take(), QStringList({"usage Local_Notifications_Preview_Swipe_Action_Click",
                                                "product Local_Notifications_Preview_Swipe_Action_Click"}));
        EXPECT_TRUE(transitionHandler->transitions.empty());   // not before the answers are in
        settle();
        ASSERT_EQ(center->authorizationRequests().size(), round);
        EXPECT_EQ(int(center->authorizationRequests().back()), 7);
        EXPECT_EQ(center->settingsRequestCount(), round);
        const auto input = transitionHandler->onlyPresented<LocalNotificationsPreviewModuleInput>(QStringLiteral("localNotifications"));
        ASSERT_TRUE(input);
        EXPECT_FALSE(input->listId);
        EXPECT_EQ(input->taskId, taskId);
        EXPECT_EQ(input->localNotificationDate, time);
        EXPECT_EQ(std::dynamic_pointer_cast<RowScreen>(input->delegate), screen);
        // Ends the test on a missing panel, because the next line dereferences the pointer.
        ASSERT_TRUE(std::dynamic_pointer_cast<PanelTransition>(input->transitioningDelegate));
        EXPECT_EQ(std::dynamic_pointer_cast<PanelTransition>(input->transitioningDelegate)->occupiedScreenHeightFraction, 0.5);
    }
}

class BellNotAllowed : public RowActions, public ::testing::WithParamInterface<usernotifications::AuthorizationStatus> {};

TEST_P(BellNotAllowed, ShowsThePermissionAlertInsteadOfThePicker)
{
    // A settings program has to be found for the alert to have two actions; without one it has
    // just cancel.
    kit::NotificationSettings::setFinder([] { return kit::NotificationSettings::Command{QStringLiteral("/usr/bin/settings"), {}}; });
    center->setAuthorizationStatus(GetParam());
    interactor->prepareOpenLocalNotificationsPreview({QUuid::createUuid(), std::nullopt});
    settle();
    EXPECT_TRUE(transitionHandler->transitions.empty());
    const auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->preferredStyle(), kit::AlertController::Style::alert);
    EXPECT_EQ(alert->alertTitle(), foundation::localized(QStringLiteral("kNotificationsPermissionAlertTitle")));
    EXPECT_TRUE(alert->message().isEmpty());
    // Both actions were added, cancel first; the kit shows the cancel action last, as the desktop does.
    ASSERT_EQ(alert->actions().size(), 2u);
    const auto cancel = alert->actions()[cancelIndex(*alert)];
    const auto settings = alert->actions()[settingsIndex(*alert)];
    EXPECT_EQ(cancel->title(), foundation::localized(QStringLiteral("kNotificationsPermissionCancel")));
    EXPECT_EQ(settings->title(), foundation::localized(QStringLiteral("kNotificationsPermissionSettings")));
    EXPECT_EQ(settings->style(), kit::AlertAction::Style::defaultStyle);
}

// provisional is treated like denied here: it leads to the alert and not to the picker.
INSTANTIATE_TEST_SUITE_P(RowActions, BellNotAllowed,
                         ::testing::Values(usernotifications::AuthorizationStatus::provisional,
                                           usernotifications::AuthorizationStatus::denied,
                                           usernotifications::AuthorizationStatus::notDetermined));

TEST_F(RowActions, TheAlertOffersTheDesktopsNotificationSettingsOnlyWhereItHasThem)
{
    std::vector<kit::NotificationSettings::Command> started;
    // Records the command instead of starting a program. It captures started by reference, so it
    // must not be called after the test body; TearDown() removes it.
    kit::NotificationSettings::setLauncher([&](const kit::NotificationSettings::Command &command) {
        started.push_back(command);
        return true;
    });
    center->setAuthorizationStatus(usernotifications::AuthorizationStatus::denied);

    // A desktop without known settings: only the cancel button, nothing started.
    kit::NotificationSettings::setFinder([] { return std::nullopt; });
    interactor->prepareOpenLocalNotificationsPreview({QUuid::createUuid(), std::nullopt});
    settle();
    ASSERT_TRUE(shownAlert());
    ASSERT_EQ(shownAlert()->actions().size(), 1u);
    EXPECT_EQ(shownAlert()->actions().front()->style(), kit::AlertAction::Style::cancel);
    // With one action there is nothing to search for: index 0 is cancel. Settling afterwards lets
    // the first alert go before the second half presents another.
    shownAlert()->triggerAction(0);
    settle();
    EXPECT_TRUE(started.empty());

    // A desktop with them: the settings button starts its program with the arguments as given.
    const kit::NotificationSettings::Command gnome{QStringLiteral("/usr/bin/gnome-control-center"), {QStringLiteral("notifications")}};
    // The new finder takes effect for the next alert, so the lookup is done per alert and not once
    // for the process.
    kit::NotificationSettings::setFinder([gnome] { return gnome; });
    interactor->prepareOpenLocalNotificationsPreview({QUuid::createUuid(), std::nullopt});
    settle();
    ASSERT_TRUE(shownAlert());
    ASSERT_EQ(shownAlert()->actions().size(), 2u);
    shownAlert()->triggerAction(settingsIndex(*shownAlert()));
    settle();
    EXPECT_EQ(started, std::vector<kit::NotificationSettings::Command>{gnome});
    EXPECT_FALSE(shownAlert());
}

TEST_F(RowActions, AnAuthorisationErrorBesideAnAuthorisedStatusStillOpensThePicker)
{
    auto failing = std::make_shared<FailingRequestCenter>(center);
    // Only the interactor gets the failing service; the fixture's own keeps the plain centre,
    // where the status is still authorised.
    interactor->localNotificationsService = std::make_shared<LocalNotificationsService>(failing);
    interactor->prepareOpenLocalNotificationsPreview({QUuid::createUuid(), std::nullopt});
    settle();
    // The status from the settings is what counts; the refusal and the error of the request do not
    // stop the picker.
    EXPECT_TRUE(transitionHandler->onlyPresented<LocalNotificationsPreviewModuleInput>(QStringLiteral("localNotifications")));
    EXPECT_FALSE(shownAlert());
}

TEST_F(RowActions, AScreenClosedDuringTheAuthorisationQuestionShowsNothing)
{
    // With this status an open screen would get the alert, so it is the closing that keeps
    // anything from being shown.
    center->setAuthorizationStatus(usernotifications::AuthorizationStatus::denied);
    interactor->prepareOpenLocalNotificationsPreview({QUuid::createUuid(), std::nullopt});
    std::weak_ptr<RowScreen> weak = screen;
    screen.reset();
    settle();
    // Fails if the pending question still held the screen strongly after its answer had come.
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(transitionHandler->transitions.empty());
}

// ---------------------------------------------------------------- removal

TEST_F(RowActions, RemovingATaskDeletesItAndItsPendingReminderWithoutAsking)
{
    const auto time = local(2026, 6, 15, 18, 0);
    const QUuid kept = addTask({.name = "kept"});
    const QUuid gone = addTask({.name = "gone", .due = time, .reminder = time});
    // Both tasks get a pending request, so the check can tell removing one identifier from
    // clearing the whole list.
    addPendingReminder(gone, time);
    addPendingReminder(kept, time);

    interactor->removeTask({gone});
    settle();
    EXPECT_EQ(journal->take(), QStringList({"usage Remove_Task_Swipe_Action_Click", "product Remove_Task_Swipe_Action_Click"}));
    EXPECT_FALSE(readTask(gone));
    EXPECT_TRUE(readTask(kept));
    // A reminder's request is identified by the task's id as text, which is how the remaining one
    // is recognised.
    EXPECT_EQ(pendingIdentifiers(), QStringList{foundation::uuidString(kept)});
    EXPECT_FALSE(shownAlert());

    // An id that no longer exists changes nothing.
    interactor->removeTask({gone});
    settle();
    EXPECT_TRUE(readTask(kept));
    EXPECT_EQ(pendingIdentifiers(), QStringList{foundation::uuidString(kept)});
}

// ---------------------------------------------------------------- the pickers' answers

TEST_F(RowActions, NoDueDateFromTheCalendarClearsRepeatRuleAndReminderAndItsPendingRequest)
{
    const auto due = local(2026, 6, 16, 9, 0);
    // The fields that the missing date has to clear are filled first; an empty one would pass
    // unnoticed.
    const QUuid id = addTask({.due = due, .reminder = due, .period = QStringLiteral("kRepeatCustom"),
                              .rule = RepeatRuleModel{rawValue(FrequencyPeriod::daily), 3, std::nullopt}});
    addPendingReminder(id, due);

    screen->calendarPreviewDidSelectDate(id, std::nullopt);
    const auto task = readTask(id);   // saved when the call returns
    ASSERT_TRUE(task);
    EXPECT_FALSE(task->reminderDate);
    EXPECT_FALSE(task->repeatPeriod);
    EXPECT_FALSE(task->rule);
    EXPECT_FALSE(task->localNotificationDate);
    // The store was already written when the call returned, but the pending request is checked
    // after settling.
    settle();
    EXPECT_TRUE(pendingIdentifiers().isEmpty());
}

TEST_F(RowActions, ADateFromTheCalendarIsWrittenOnlyWithATaskId)
{
    const QUuid id = addTask({});
    const auto day = local(2026, 6, 18, 0, 0);

    // Without an id there is no task to write to, and the one existing task must not be picked
    // instead.
    screen->calendarPreviewDidSelectDate(std::nullopt, day);
    EXPECT_FALSE(readTask(id)->reminderDate);

    screen->calendarPreviewDidSelectDate(id, day);
    EXPECT_EQ(readTask(id)->reminderDate, day);
    EXPECT_TRUE(journal->take().isEmpty());   // the answers log nothing
}

TEST_F(RowActions, AReminderTimeIsStoredAndScheduledAndNoTimeClearsBoth)
{
    const auto due = local(2026, 6, 15, 9, 0);
    const auto time = local(2026, 6, 15, 17, 45);
    const QUuid id = addTask({.name = "Call", .due = due});

    screen->localNotificationsPreviewDidSelectDate(id, time);
    EXPECT_EQ(readTask(id)->localNotificationDate, time);   // saved before the call returns
    // Scheduling goes through the notification centre, so the pending request is looked for after
    // settling.
    settle();
    ASSERT_EQ(pendingIdentifiers(), QStringList{foundation::uuidString(id)});

    screen->localNotificationsPreviewDidSelectDate(id, std::nullopt);
    EXPECT_FALSE(readTask(id)->localNotificationDate);
    settle();
    EXPECT_TRUE(pendingIdentifiers().isEmpty());
}

TEST_F(RowActions, ARepeatWithoutADateOnATaskWithoutDueDateIsDueNow)
{
    const QUuid id = addTask({});
    const RepeatRuleModel rule{rawValue(FrequencyPeriod::weekly), 1, QList<int>{2}};
    // Neither the answer nor the task has a date, so the current time becomes the due date a
    // repeat can start from.
    screen->repeatPreviewDidSelectRepeat(id, QStringLiteral("kRepeatCustom"), rule, std::nullopt);
    const auto task = readTask(id);
    EXPECT_EQ(task->repeatPeriod, QStringLiteral("kRepeatCustom"));
    EXPECT_EQ(task->rule, rule);
    // Exact equality works because the test clock does not move between the two calls.
    EXPECT_EQ(task->reminderDate, dispatch::now());

    // A preset without a rule drops the stored rule.
    screen->repeatPreviewDidSelectRepeat(id, QStringLiteral("kDaily"), std::nullopt, std::nullopt);
    EXPECT_EQ(readTask(id)->repeatPeriod, QStringLiteral("kDaily"));
    EXPECT_FALSE(readTask(id)->rule);
}

TEST_F(RowActions, EveryKeystrokeOfTheNoteIsSavedAtOnce)
{
    const QUuid id = addTask({.note = QStringLiteral("old")});
    // There is no settle() between the change and the read, so a save that was delayed or bundled
    // would fail here.
    for (const QString &text : {QStringLiteral("o"), QStringLiteral("oa"), QStringLiteral("oat")}) {
        screen->notesDidChangeText(id, text);
        EXPECT_EQ(readTask(id)->note, text);
    }
    // No text clears the note, which is not the same as storing an empty string.
    screen->notesDidChangeText(id, std::nullopt);
    EXPECT_FALSE(readTask(id)->note);
}

TEST_F(RowActions, ThePriorityAnswerCarriesThePriorityFirst)
{
    const QUuid first = addTask({.name = "first"});
    const QUuid second = addTask({.name = "second", .priority = 1});
    // Unlike the other pickers' answers, which start with the task id, this one takes the priority
    // first.
    screen->priorityPreviewDidSelectPriority(PriorityType::high, second);
    EXPECT_EQ(readTask(second)->priority, rawValue(PriorityType::high));
    EXPECT_EQ(readTask(first)->priority, 0);

    // An id that matches no task changes nothing and does not fail.
    screen->priorityPreviewDidSelectPriority(PriorityType::low, QUuid::createUuid());
    EXPECT_EQ(readTask(second)->priority, rawValue(PriorityType::high));
}

}  // namespace
