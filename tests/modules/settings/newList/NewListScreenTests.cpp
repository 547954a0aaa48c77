/*
 * Exercises the new-list screen end to end: a test presents it over the home screen, types or
 * clicks, then compares the stored list names, the sent events and the delegate calls with what is
 * expected. SetUp registers the module with the same list service that storedNames() reads, so a
 * list made on the screen shows up in the checks. Tests that try to create a list call deliver()
 * before reading the store. The shared recorder notes each closing call with the presentation
 * state at that moment.
 */
#include "../support/StoreScreenTest.h"

#include "modules/settings/newList/NewListAssembly.h"
#include "modules/settings/newList/NewListModuleInput.h"
#include "modules/settings/newList/NewListViewController.h"
#include "platform/dispatch/SerialQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/application/NotificationNames.h"
#include "platform/objectstore/PersistentStore.h"
#include "store/services/CoreDataService.h"
#include "store/model/List.h"
#include "store/services/ListService.h"
#include "store/services/UserService.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using settingstest::SettingsScreenTest;

namespace {

// Stores order and timing in one string per call, so a single list comparison shows both that
// "will" came before "did" and whether the screen was still up each time.
class CloseRecorder : public NewListViewControllerDelegate {
public:
    void newListWillClose() override { calls << QStringLiteral("will (presented: %1)").arg(presented() ? "true" : "false"); }
    void newListDidClose() override { calls << QStringLiteral("did (presented: %1)").arg(presented() ? "true" : "false"); }
    // Must be set before the screen can close, because calling an empty std::function throws.
    // SetUp does this for the fixture's recorder.
    std::function<bool()> presented;
    QStringList calls;
};

// The screen over the home stand-in, on a real store in a temporary folder.
class NewListScreen : public settingstest::StoreScreenTest {
protected:
    void SetUp() override
    {
        StoreScreenTest::SetUp();
        registry->registerAssembly(std::make_shared<NewListAssembly>(lists, root.newListTrackingService(), root.userService()));
        // Reads home when the delegate is called, not now, so each recorded string reflects the
        // state at that moment.
        recorder->presented = [this] { return bool(home->presentedViewController()); };
    }
    // Passing nullptr opens the screen without a delegate. The result can be null if the screen
    // did not appear, which is why some tests assert it first.
    std::shared_ptr<NewListViewController> open(std::shared_ptr<NewListViewControllerDelegate> delegate)
    {
        handler->present(Module(QStringLiteral("newList")), std::make_shared<NewListModuleInput>(std::move(delegate)), true);
        settle();
        auto screen = visible<NewListViewController>();
        // Drops whatever opening the screen sent, so sent() later holds just the events of the
        // test's own actions.
        sink->clear();
        return screen;
    }
    QStringList storedNames() const
    {
        QStringList names;
        for (const auto &list : lists->getLists())
            names << list->name().value_or(QStringLiteral("<none>"));
        return names;
    }
    // A "\n" passed here stands for the Return key and takes the same path as letters.
    void type(NewListViewController &screen, const QString &text) { screen.textView->typeText(text); }

    std::shared_ptr<CloseRecorder> recorder = std::make_shared<CloseRecorder>();
};

// Tries both ways to submit, the button and Return, with nothing typed. Neither may store, log,
// close or leave a line break in the field.
TEST_F(NewListScreen, AnEmptyNameShakesAndDoesNothing)
{
    auto screen = open(recorder);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->textView->isFirstResponder()) << "ready to type at once";
    click(screen->createButton);
    type(*screen, QStringLiteral("\n"));
    deliver();
    EXPECT_TRUE(storedNames().isEmpty());
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(screen->textView->text(), QString()) << "no line break goes in";
    EXPECT_EQ(visible<NewListViewController>(), screen);
    EXPECT_TRUE(recorder->calls.isEmpty());
}

// Sends key events to the widget that holds the Qt focus instead of calling typeText(), so it also
// covers the path from the inner text edit to the screen. The focus assertion comes first because
// the key calls need a real widget.
TEST_F(NewListScreen, TheNameHasTheKeyboardAtOnce)
{
    auto screen = open(recorder);
    ASSERT_TRUE(screen);
    ASSERT_EQ(QApplication::focusWidget(), screen->textView->textEdit());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Errands"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    deliver();
    EXPECT_EQ(storedNames(), QStringList{"Errands"});
}

// Two leading spaces and one trailing space survive, so the name is not trimmed. The defaults for
// icon, color and sort are checked on the stored list.
TEST_F(NewListScreen, ReturnCreatesTheListExactlyAsTypedAndCloses)
{
    auto screen = open(recorder);
    type(*screen, QStringLiteral("  Groceries "));
    type(*screen, QStringLiteral("\n"));
    deliver();
    // Has to stop the test on a mismatch, since front() on an empty result would be undefined.
    ASSERT_EQ(storedNames(), QStringList{"  Groceries "});
    const auto list = lists->getLists().front();
    EXPECT_EQ(list->icon(), QStringLiteral("tag"));
    EXPECT_EQ(list->color(), QStringLiteral("p0color0"));
    EXPECT_EQ(list->sort(), 0);
    EXPECT_TRUE(list->sortAscending());
    EXPECT_EQ(sent(), (QStringList{"usage Create_List", "product Create_List", "product identify add created lists count 1"}));
    // The delegate hears "will" while the screen is still presented and "did" once it is gone.
    EXPECT_EQ(recorder->calls, (QStringList{"will (presented: true)", "did (presented: false)"}));
    EXPECT_FALSE(home->presentedViewController());
}

// Three spaces count as a name, unlike no characters at all. The second list must come after "A"
// in the order the service returns.
TEST_F(NewListScreen, ANewListGoesLastAndSpacesOnlyIsAName)
{
    auto first = open(recorder);
    type(*first, QStringLiteral("A"));
    click(first->createButton);
    deliver();
    auto second = open(recorder);
    type(*second, QStringLiteral("   "));
    click(second->createButton);
    deliver();
    EXPECT_EQ(storedNames(), (QStringList{"A", "   "}));
}

// Submits three times before deliver() runs: two clicks and one Return. One list, one usage event
// and one pair of closing calls may result.
TEST_F(NewListScreen, ADoublePressMakesOneList)
{
    auto screen = open(recorder);
    type(*screen, QStringLiteral("Trips"));
    click(screen->createButton);
    click(screen->createButton);
    // Calls the text delegate method directly with an empty range, so the third attempt does not
    // depend on the text view still taking input.
    screen->shouldChangeTextIn(*screen->textView, {}, QStringLiteral("\n"));
    deliver();
    EXPECT_EQ(storedNames(), QStringList{"Trips"});
    EXPECT_EQ(sent().count(QStringLiteral("usage Create_List")), 1);
    EXPECT_EQ(recorder->calls.size(), 2);
}

// A failed save must leave no trace in the store, the events or the delegate, and must keep the
// typed name so that the user can try again.
TEST_F(NewListScreen, AFailedSaveKeepsTheScreenOpenWithAnAlertAndLogsNothing)
{
    auto screen = open(recorder);
    type(*screen, QStringLiteral("Lost"));
    objectstore::Error failure;
    failure.description = QStringLiteral("disk full");
    // Armed after opening and typing, right before the click, so that creating the list is the
    // save that fails. It covers one save, so the retry below succeeds.
    store->persistentContainer()->persistentStore()->failNextSave(failure);
    click(screen->createButton);
    deliver();
    EXPECT_TRUE(storedNames().isEmpty());
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(recorder->calls.isEmpty());
    auto alert = std::dynamic_pointer_cast<kit::AlertController>(screen->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), foundation::localized(QStringLiteral("kNewListSaveFailed")));
    EXPECT_EQ(screen->textView->text(), QStringLiteral("Lost")) << "nothing typed is lost";
    // The alert has to be answered before the create button is used again.
    alert->triggerAction(0);
    settle();
    // The next try goes through.
    click(screen->createButton);
    deliver();
    EXPECT_EQ(storedNames(), QStringList{"Lost"});
    // The calls were empty after the failure, so these two are the "will" and "did" of the
    // successful try.
    EXPECT_EQ(recorder->calls.size(), 2);
}

TEST_F(NewListScreen, CloseWithoutCreatingStillReportsAndWithoutDelegateCloses)
{
    auto screen = open(recorder);
    click(screen->navigationBarView->rightButton);
    settle();
    EXPECT_EQ(recorder->calls, (QStringList{"will (presented: true)", "did (presented: false)"}));
    screen = open(nullptr);
    click(screen->navigationBarView->rightButton);
    settle();
    EXPECT_FALSE(home->presentedViewController());
    // Still two from the first closing: the screen opened with a null delegate adds none.
    EXPECT_EQ(recorder->calls.size(), 2);
}

// The constant follows the end frame: a keyboard 300 high whose top is at 400 lifts the button by
// 300. Without a frame it stays at 0, even though a duration is given.
TEST_F(NewListScreen, KeyboardMovesTheCreateButton)
{
    auto screen = open(recorder);
    auto &center = foundation::NotificationCenter::defaultCenter();
    center.post(kit::NotificationNames::keyboardWillShow, nullptr,
                {{kit::NotificationNames::keyboardAnimationDurationUserInfoKey, 0.25}});
    settle();
    EXPECT_DOUBLE_EQ(screen->createButtonBottomConstant(), 0) << "no end frame: nothing moves";
    center.post(kit::NotificationNames::keyboardWillShow, nullptr,
                {{kit::NotificationNames::keyboardFrameEndUserInfoKey, QRectF(0, 400, 900, 300)},
                 {kit::NotificationNames::keyboardAnimationDurationUserInfoKey, 0.25}});
    settle();
    EXPECT_DOUBLE_EQ(screen->createButtonBottomConstant(), 300);
    center.post(kit::NotificationNames::keyboardWillHide, nullptr, {});
    // Checked without settle(), because with no duration supplied the button must be back before
    // post() returns.
    EXPECT_DOUBLE_EQ(screen->createButtonBottomConstant(), 0) << "no user info: back at once";
}

TEST_F(NewListScreen, ScreensInLightAndDark)
{
    auto screen = open(recorder);
    // Puts a name in the field so that the saved pictures show it filled in.
    type(*screen, QStringLiteral("Groceries"));
    for (auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark})
        saveWindow(QStringLiteral("newList"), style);
}

}  // namespace
