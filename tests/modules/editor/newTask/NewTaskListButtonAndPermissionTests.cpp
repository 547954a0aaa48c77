// The editor's list buttons as drawn, and the notification-permission alert on desktops with
// and without their own notification settings.

#include "../support/EditorModules.h"

#include "modules/common/inputs/NewTaskModuleInput.h"
#include "modules/editor/newTask/NewTaskViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/application/NotificationSettings.h"

using namespace editortest;

namespace {

// Opens a real editor and reads two things from it: the frames and line-break modes of its two
// list buttons, and the actions of its notification-permission alert. Both tests go through
// openEditor, which presents the module and casts whatever controller is then on top. The alert
// test steers the outcome through the static finder and launcher hooks, which outlive a single
// test, so teardown puts them back.
class NewTaskListButtonTest : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        registerEditorModules();
    }
    void TearDown() override
    {
        // The launcher set by the alert test captures a local vector by reference, so it must be
        // gone before another test can start a command.
        kit::NotificationSettings::setFinder(nullptr);
        kit::NotificationSettings::setLauncher(nullptr);
        EditorScreenTest::TearDown();
    }
    // A null listId opens the editor without a list. A wrong top controller yields null here, so
    // callers assert on the result before using it.
    std::shared_ptr<NewTaskViewController> openEditor(std::optional<QUuid> listId)
    {
        present(
            QStringLiteral("newTask"),
            NewTaskModuleInput::make({.listId = listId}, std::weak_ptr<NewTaskViewControllerDelegate>(), QStringLiteral("list")));
        auto editor = std::dynamic_pointer_cast<NewTaskViewController>(top());
        EXPECT_TRUE(editor);
        return editor;
    }
};

TEST_F(NewTaskListButtonTest, TheRowsListNameEndsAtTheButtonsEdgeAndIsClippedTheTopOneIsTruncated)
{
    auto editor = openEditor(addList(QStringLiteral("Home")));
    ASSERT_TRUE(editor);
    kit::Button &list = *editor->listButton;
    kit::Button &top = *editor->topListButton;
    EXPECT_EQ(list.titleEdgeInsets(), (kit::EdgeInsets{0, 8, 0, -8}));
    EXPECT_EQ(list.titleLabel()->lineBreakMode(), kit::LineBreakMode::byClipping);
    EXPECT_EQ(top.titleLabel()->lineBreakMode(), kit::LineBreakMode::byTruncatingTail);
    // Trailing with 8 points of content inset on the right, moved back 8 by the title inset:
    // the name ends flush with the button, not 8 points outside it.
    list.layoutIfNeeded();
    ASSERT_FALSE(list.isHidden());
    EXPECT_NEAR(list.titleLabel()->frame().right(), list.bounds().right(), 0.5);
    EXPECT_GT(list.titleLabel()->frame().width(), 0);
    snapshot(QStringLiteral("new-task-list-button"), kit::UserInterfaceStyle::light);
    snapshot(QStringLiteral("new-task-list-button"), kit::UserInterfaceStyle::dark);
}

TEST_F(NewTaskListButtonTest, ThePermissionAlertOffersSettingsOnlyWhereTheDesktopHasThem)
{
    std::vector<kit::NotificationSettings::Command> started;
    kit::NotificationSettings::setLauncher([&](const kit::NotificationSettings::Command &command) {
        started.push_back(command);
        return true;
    });
    auto editor = openEditor(std::nullopt);
    ASSERT_TRUE(editor);
    // Looked up afresh on each call, so it turns null once the alert is dismissed.
    const auto alert = [&] { return std::dynamic_pointer_cast<kit::AlertController>(editor->presentedViewController()); };

    // With no command found, cancel is the only action left.
    kit::NotificationSettings::setFinder([] { return std::nullopt; });
    editor->showNotificationsPermissionAlert();
    settle();
    ASSERT_TRUE(alert());
    ASSERT_EQ(alert()->actions().size(), 1u);
    EXPECT_EQ(alert()->actions().front()->style(), kit::AlertAction::Style::cancel);
    alert()->triggerAction(0);
    settle();
    EXPECT_FALSE(alert());

    const kit::NotificationSettings::Command kde{QStringLiteral("/usr/bin/systemsettings"), {QStringLiteral("kcm_notifications")}};
    // The finder changes while the same editor stays open, so the second alert must ask it again.
    kit::NotificationSettings::setFinder([kde] { return kde; });
    editor->showNotificationsPermissionAlert();
    settle();
    ASSERT_TRUE(alert());
    ASSERT_EQ(alert()->actions().size(), 2u);
    // The cancel action is shown last; the other one opens the settings.
    EXPECT_EQ(alert()->actions()[1]->style(), kit::AlertAction::Style::cancel);
    EXPECT_EQ(alert()->actions()[0]->title(), foundation::localized(QStringLiteral("kNotificationsPermissionSettings")));
    // Showing the alert must not start anything; only the action at index 0 may.
    EXPECT_TRUE(started.empty());
    alert()->triggerAction(0);
    settle();
    // Exactly one launch, with the same program and argument the finder returned.
    EXPECT_EQ(started, std::vector<kit::NotificationSettings::Command>{kde});
    EXPECT_FALSE(alert());
}

}  // namespace
