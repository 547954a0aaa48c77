/*
 * Checks the Today list module at three levels. Deeplink tests turn a URL into transition steps
 * and inspect them without running them; presenter tests feed the state of the day to a recording
 * view. The module tests use the fixture: they set the time, add tasks, open the screen, press its
 * controls, and then look at the recorded transitions, the events or the views. Where a change
 * passes through the store, advance() has to run before the views are compared.
 */
#include "TodayListFixture.h"

#include "modules/common/inputs/NewTaskModuleInput.h"
#include "modules/common/inputs/ListSettingsModuleInput.h"
#include "modules/tasklists/todayList/TodayListNavigationHandler.h"
#include "modules/tasklists/todayList/TodayListPresenter.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/presentation/AdaptivePresentationControllerDelegate.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/presentation/PresentationController.h"

using namespace todaytest;

namespace {

// ------------------------------------------------------------------------------ deeplinks

class Owner final : public kit::ViewController,
                    public TodayListViewControllerDelegate,
                    public kit::AdaptivePresentationControllerDelegate {
public:
    // Counted rather than flagged, so a test can tell one close report from two.
    void todayListDidClose() override { ++closed; }
    int closed = 0;
};

// Differs from Owner by lacking the presentation delegate interface, which is enough for the
// navigation handler to refuse it as the screen's owner.
class CloseOnlyOwner final : public kit::ViewController, public TodayListViewControllerDelegate {
public:
    void todayListDidClose() override {}
};

TEST(TodayListNavigationHandlerTest, UrlsGiveDismissShowAndTheEditorForNewTask)
{
    // Time stands still under the virtual clock, so the editor's reminder date can be compared for
    // exact equality.
    dispatch::ScopedVirtualClock clock;
    struct Case {
        const char *url;
        bool editor;
    };
    // A query string does not change the result, and the path is matched by case: "newTask" gives
    // three steps, "newtask" only the two that show the list.
    for (const Case c : {Case{"quillory://todayList", false}, Case{"quillory://todayList/newTask", true},
                         Case{"quillory://todayList?x=1", false}, Case{"quillory://todayList/newtask", false}}) {
        SCOPED_TRACE(c.url);
        auto home = std::make_shared<Owner>();
        // std::any gives its value back only for the exact stored type, so the pointer is stored
        // as a kit::ViewController pointer and not as one to Owner.
        const auto steps = TodayListNavigationHandler().transitions(
            {QString::fromLatin1(c.url), std::make_any<std::shared_ptr<kit::ViewController>>(home)});
        // Fatal on a wrong size, because the checks below index into the steps.
        ASSERT_EQ(steps.size(), c.editor ? 3u : 2u);
        const auto *dismiss = std::get_if<TransitionType::DismissAll>(&steps[0].type);
        ASSERT_TRUE(dismiss);
        // The dismissal is immediate and has no completion; the show step simply follows it in the
        // list.
        EXPECT_FALSE(dismiss->animated);
        EXPECT_FALSE(dismiss->completion);
        const auto *show = std::get_if<TransitionType::Show>(&steps[1].type);
        ASSERT_TRUE(show);
        EXPECT_EQ(show->module.name, QStringLiteral("todayList"));
        auto input = std::dynamic_pointer_cast<TodayListModuleInput>(show->input);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->listSettingsType, ListSettingsType::today);
        // The input holds the owner weakly, and home keeps it alive for this comparison. The cast
        // brings both sides to the same interface type.
        EXPECT_EQ(input->delegate.lock(), std::static_pointer_cast<TodayListViewControllerDelegate>(home));
        if (!c.editor)
            continue;
        const auto *present = std::get_if<TransitionType::Present>(&steps[2].type);
        ASSERT_TRUE(present);
        EXPECT_EQ(present->module.name, QStringLiteral("newTask"));
        EXPECT_TRUE(present->animated);
        auto editor = std::dynamic_pointer_cast<NewTaskModuleInput>(present->input);
        ASSERT_TRUE(editor);
        EXPECT_FALSE(editor->taskId);
        EXPECT_FALSE(editor->listId);
        // A task started from the link is preset to the current moment, with no list and no
        // existing task id.
        EXPECT_EQ(editor->reminderDate, clock->now());
        EXPECT_FALSE(editor->delegate.lock());
        EXPECT_EQ(editor->source, QStringLiteral("deeplink"));
    }
}

TEST(TodayListNavigationHandlerTest, AnUnsuitableObjectLeavesTheScreenWithoutOwner)
{
    // Three ways to be unsuitable: an empty value, a value of another type, and a controller that
    // implements only one of the two interfaces.
    for (std::any object : {std::any(), std::any(42),
                            std::any(std::shared_ptr<kit::ViewController>(std::make_shared<CloseOnlyOwner>()))}) {
        const auto steps = TodayListNavigationHandler().transitions({QStringLiteral("quillory://todayList"), object});
        ASSERT_EQ(steps.size(), 2u);
        auto input = std::dynamic_pointer_cast<TodayListModuleInput>(std::get<TransitionType::Show>(steps[1].type).input);
        ASSERT_TRUE(input);
        // The loop variable still holds the controller here, so a null delegate means it was not
        // set, not that it expired. The link itself still yields both steps.
        EXPECT_FALSE(input->delegate.lock());
    }
}

// ------------------------------------------------------------------------------ presenter

class RecordingView final : public ITodayListViewController {
public:
    void configureIllustration(const IllustrationViewModel &viewModel) override { model = viewModel; }
    void showIllustration(bool s, bool a) override
    {
        shown = s;
        animated = a;
    }
    // The row action members exist to satisfy the interface; the presenter test reads only the
    // illustration state.
    std::shared_ptr<ISwipeActionsRoutable> rowActionsRouter() const override { return nullptr; }
    std::shared_ptr<PanelTransition> rowActionsTransition() const override { return nullptr; }
    std::shared_ptr<PanelTransition> rowActionsRepeatPreviewTransition() const override { return nullptr; }
    std::shared_ptr<ITasksActionsInteractable> rowActionsInteractor() const override { return nullptr; }
    void displayOpenCalendarPreview(const SwipeActionsDTO::PrepareOpenCalendarPreview::ViewModel &) override {}
    void displayOpenLocalNotificationsPreview(const SwipeActionsDTO::PrepareOpenLocalNotificationsPreview::ViewModel &) override
    {}
    void showNotificationsPermissionAlert() override {}
    void displayOpenRepeatPreview(const SwipeActionsDTO::PrepareOpenRepeatPreview::ViewModel &) override {}
    void displayOpenNotes(const SwipeActionsDTO::PrepareOpenNotes::ViewModel &) override {}
    void displayOpenPriorityPreview(const SwipeActionsDTO::PrepareOpenPriorityPreview::ViewModel &) override {}
    // Empty until the presenter sends a model, which lets a test tell "not configured" from a
    // model with some other content.
    std::optional<IllustrationViewModel> model;
    std::optional<bool> shown;
    bool animated = false;
};

// The picture needs a day without open or overdue tasks. Pressing show-all hides only the
// finished-day picture, not the one for an empty list.
TEST(TodayListPresenterTest, IllustrationFollowsTheStateOfTheDay)
{
    struct Case {
        const char *what;
        int overdue;
        bool showAll, hasToday, noOpen;
        const char *image;   // nullptr: no model
        bool shown;
    };
    // In the "overdue only" row noOpen is true, yet two overdue tasks keep the picture away. In
    // the last row the model is still delivered although shown is false, so the image is checked
    // there too.
    const Case cases[] = {
        {"open tasks today", 0, false, true, false, nullptr, false},
        {"open tasks today and overdue", 3, false, true, false, nullptr, false},
        {"overdue only", 2, false, false, true, nullptr, false},
        {"nothing at all", 0, false, false, true, "illustrationNoTasks", true},
        {"nothing at all after show-all", 0, true, false, true, "illustrationNoTasks", true},
        {"day done", 0, false, true, true, "illustrationCompletedTasks", true},
        {"day done after show-all", 0, true, true, true, "illustrationCompletedTasks", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new view for each case, so a model from the case before cannot satisfy this one.
        auto view = std::make_shared<RecordingView>();
        TodayListPresenter(view).presentIllustration(c.overdue, c.showAll, c.hasToday, c.noOpen, true);
        // Comparing an optional with a bool also fails when showIllustration was not called at
        // all.
        EXPECT_EQ(view->shown, c.shown);
        EXPECT_TRUE(view->animated);
        if (!c.image) {
            EXPECT_FALSE(view->model);
            continue;
        }
        ASSERT_TRUE(view->model);
        EXPECT_EQ(view->model->imageName, QString::fromLatin1(c.image));
        // Only the finished-day model carries a button title; the empty list has nothing more to
        // show.
        EXPECT_EQ(view->model->buttonTitle.has_value(), QString::fromLatin1(c.image) == "illustrationCompletedTasks");
    }
    // A view that is gone is left alone.
    std::weak_ptr<RecordingView> gone;
    // There is nothing to compare: the test passes if the call returns with an expired view.
    TodayListPresenter(gone).presentIllustration(0, false, false, true, false);
}

// ------------------------------------------------------------------------------ assembly and screen

class TodayListModule : public TodayListTest {};

TEST_F(TodayListModule, OtherModuleInputsStopTheProgram)
{
    // gtest runs the statement in a child process and matches the message there, so the fixture
    // survives for the null input below.
    EXPECT_DEATH(assembly->build(std::make_shared<ListSettingsModuleInput>(), ModulePresentationStyle::child),
                 "ModuleInput is not supported");
    EXPECT_DEATH(assembly->build(nullptr, ModulePresentationStyle::child), "ModuleInput is not supported");
}

// Only "systemDark" and "systemLight" select a style. The plain word "dark" and a missing value
// both end as unspecified.
TEST_F(TodayListModule, StoredThemeSetsTheScreensStyle)
{
    struct Case {
        const char *stored;
        kit::UserInterfaceStyle style;
    };
    for (const Case c : {Case{"systemDark", kit::UserInterfaceStyle::dark}, Case{"systemLight", kit::UserInterfaceStyle::light},
                         Case{"unspecified", kit::UserInterfaceStyle::unspecified},
                         Case{"dark", kit::UserInterfaceStyle::unspecified}, Case{nullptr, kit::UserInterfaceStyle::unspecified}}) {
        auto &defaults = foundation::UserDefaults::standard();
        // A null entry removes the key; otherwise the value of the case before would still be
        // stored.
        if (c.stored)
            defaults.set(QStringLiteral("userInterfaceStyle"), QString::fromLatin1(c.stored));
        else
            defaults.removeObject(QStringLiteral("userInterfaceStyle"));
        // Built anew for each case, since the style is checked right after the build, with no
        // window involved.
        auto vc = assembly->build(std::make_shared<TodayListModuleInput>(), ModulePresentationStyle::child);
        EXPECT_EQ(vc->overrideUserInterfaceStyle(), c.style) << (c.stored ? c.stored : "none");
    }
    EXPECT_EQ(assembly->module().name, QStringLiteral("todayList"));
    EXPECT_TRUE(std::dynamic_pointer_cast<TodayListNavigationHandler>(assembly->navigationHandler()));
}

TEST_F(TodayListModule, ShowingTheScreenRecordsItAndLogsItOnce)
{
    // Drops what was recorded so far, so the counts below belong to showing the screen.
    sink->clear();
    openScreen();
    EXPECT_EQ(foundation::UserDefaults::standard().dictionary(QStringLiteral("restoration")),
              (QVariantMap{{QStringLiteral("module"), QStringLiteral("todayList")}}));
    const QStringList events = sent();
    // The whole event list is printed on failure, because a bare count would not show which event
    // was doubled or absent.
    EXPECT_EQ(events.filter(QStringLiteral("screen_view")).size(), 1) << events.join('\n').toStdString();
    EXPECT_TRUE(events.filter(QStringLiteral("screen_view")).front().contains(QStringLiteral("Today List")));
    EXPECT_TRUE(events.filter(QStringLiteral("screen_view")).front().contains(QStringLiteral("TodayListViewController")));
    EXPECT_EQ(events.filter(QStringLiteral("product Today_List_Screen_Shown")).size(), 1);
}

TEST_F(TodayListModule, CloseTellsTheOwnerAndTheOwnerHearsASwipeAway)
{
    // Set before the screen is opened, because the layout depends on the device idiom. The next
    // test leaves the default and gets the column layout.
    kit::ScopedIdiom phone(kit::UserInterfaceIdiom::phone);
    auto owner = std::make_shared<Owner>();
    openScreen(owner);
    EXPECT_FALSE(screen->closeButton()->isHidden());
    EXPECT_TRUE(screen->dotsButtonRegular()->isHidden());
    EXPECT_EQ(screen->tableView()->tableHeaderView(), screen->listHeaderView());
    // Being the presentation controller's delegate is how the owner hears of a swipe away. The
    // test checks this link and does not perform a swipe.
    EXPECT_EQ(screen->presentationController()->delegate(),
              std::static_pointer_cast<kit::AdaptivePresentationControllerDelegate>(owner));
    screen->closeButton()->sendActions(kit::ControlEvent::touchUpInside);
    EXPECT_EQ(owner->closed, 1);
}

TEST_F(TodayListModule, TheColumnLayoutHasNoCloseButtonAndTheHeaderInTheBar)
{
    // Without an owner and without the phone idiom, the header moves out of the table into the bar
    // and the regular dots button replaces the other one.
    openScreen();
    EXPECT_TRUE(screen->closeButton()->isHidden());
    EXPECT_TRUE(screen->dotsButton()->isHidden());
    EXPECT_FALSE(screen->dotsButtonRegular()->isHidden());
    EXPECT_TRUE(screen->navbarStackView()->isHidden());
    EXPECT_EQ(screen->tableView()->tableHeaderView(), nullptr);
    EXPECT_EQ(screen->listHeaderView()->parentWidget(), screen->navbarContainerView());
}

TEST_F(TodayListModule, RowsAndButtonsOpenTheEditorAndTheSettings)
{
    setNow(local(2026, 6, 15, 9, 0));
    // Due at 10:00 with the clock at 9:00, so the task is still ahead today and is found in
    // section 1.
    const QUuid id = addTask({.name = QStringLiteral("milk"), .due = local(2026, 6, 15, 10)});
    openScreen();

    screen->didSelectRowAt(*screen->tableView(), {1, 0});
    screen->createButton()->sendActions(kit::ControlEvent::touchUpInside);
    screen->dotsButtonRegular()->sendActions(kit::ControlEvent::touchUpInside);
    // Fatal on another count, since the entries are read by index in the order of the presses:
    // row, create button, dots button.
    ASSERT_EQ(transitions->performed.size(), 3u);

    const auto &open = std::get<TransitionType::Present>(transitions->performed[0]);
    EXPECT_EQ(open.module.name, QStringLiteral("newTask"));
    auto edit = std::dynamic_pointer_cast<NewTaskModuleInput>(open.input);
    ASSERT_TRUE(edit);
    // Ties the selected row to the seeded task, so a wrong mapping from index path to task would
    // show here.
    EXPECT_EQ(edit->taskId, id);
    EXPECT_EQ(edit->source, QStringLiteral("todayList"));
    // The screen itself is the editor's delegate, unlike the deeplink case, where the editor has
    // none.
    EXPECT_EQ(edit->delegate.lock(), std::static_pointer_cast<NewTaskViewControllerDelegate>(screen));

    auto create = std::dynamic_pointer_cast<NewTaskModuleInput>(std::get<TransitionType::Present>(transitions->performed[1]).input);
    ASSERT_TRUE(create);
    EXPECT_FALSE(create->taskId);
    EXPECT_FALSE(create->listId);
    // The clock has not moved since the press, so the current time is exactly the preset one.
    EXPECT_EQ(create->reminderDate, dispatch::now());

    const auto &settings = std::get<TransitionType::Present>(transitions->performed[2]);
    EXPECT_EQ(settings.module.name, QStringLiteral("listSettings"));
    EXPECT_TRUE(settings.animated);
    auto input = std::dynamic_pointer_cast<ListSettingsModuleInput>(settings.input);
    ASSERT_TRUE(input);
    EXPECT_FALSE(input->listId);
    EXPECT_EQ(input->listSettingsType, ListSettingsType::today);
    EXPECT_FALSE(input->delegate.lock());
}

TEST_F(TodayListModule, IllustrationComesAndGoesWithTheDay)
{
    setNow(local(2026, 6, 15, 9, 0));
    openScreen();
    // The store has no tasks yet, so the empty-list picture is up as soon as the screen opens.
    EXPECT_FALSE(screen->illustrationViewContainer()->isHidden());
    EXPECT_EQ(screen->illustrationView()->titleLabel->text(), foundation::localized(QStringLiteral("kEmptyListTitle")));

    addTask({.name = QStringLiteral("milk"), .due = local(2026, 6, 15, 10)});
    // Ten steps of 0.05 seconds carry the change from the store to the screen and let short timers
    // run out.
    advance(0.5);
    EXPECT_TRUE(screen->illustrationViewContainer()->isHidden());

    // Completing the only task leaves a day that has tasks but no open ones, which selects the
    // other title.
    tapCheck(1, 0);
    advance(0.6);
    EXPECT_FALSE(screen->illustrationViewContainer()->isHidden());
    EXPECT_EQ(screen->illustrationView()->titleLabel->text(),
              foundation::localized(QStringLiteral("kTodayCompletedTasksTitle")));
    screen->illustrationView()->button->sendActions(kit::ControlEvent::touchUpInside);
    advance(0.5);
    EXPECT_TRUE(screen->illustrationViewContainer()->isHidden());
    // This flag outlasts the press and is what keeps the picture away when tasks change later.
    EXPECT_TRUE(screen->showAllTasksDidPress);
    // Another change report does not bring the finished-day picture back.
    addTask({.name = QStringLiteral("done too"), .due = local(2026, 6, 15, 7), .isDone = true});
    // The added task was due at 7:00, before the current 9:00, but it is done and so does not
    // count as overdue. The day is again finished after show-all, the last case of the presenter
    // table.
    advance(0.5);
    EXPECT_TRUE(screen->illustrationViewContainer()->isHidden());
}

}  // namespace
