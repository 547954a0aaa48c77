/*
 * Presents alerts and activity controllers from a shown root controller, drives them with
 * simulated clicks, key presses and direct calls, and checks what was chosen and what is still
 * presented. Handlers write into variables they capture by reference, so the order of dismissal
 * and callback can be asserted. Where ScopedInstantAnimations is in scope, a transition ends
 * within the call that starts it. The first test goes without it and steps the clock, because it
 * looks at the state between the choice and the end of the dismissal.
 */
#include "KitNavSupport.h"

#include "platform/kit/presentation/ActivityViewController.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/presentation/PopoverPresentationController.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QUrlQuery>

using kit::AlertAction;
using kit::AlertController;

namespace {

class Alerts : public kitnav::KitNavTest {};

TEST_F(Alerts, AnActionRunsItsHandlerOnceAfterTheAlertHasGone)
{
    auto root = make("root");
    show(root);
    auto alert = std::make_shared<AlertController>("Delete list?", "", AlertController::Style::alert);
    int deletes = 0;
    // Sampled inside the handler, because a check made after the dismissal would pass even if the
    // handler had run while the alert was still up.
    bool goneWhenHandled = false;
    alert->addAction(std::make_shared<AlertAction>("Delete", AlertAction::Style::destructive, [&](AlertAction &) {
        ++deletes;
        goneWhenHandled = root->presentedViewController() == nullptr;
    }));
    alert->addAction(std::make_shared<AlertAction>("Cancel", AlertAction::Style::cancel));
    root->present(alert, true);
    clock->advance(1);

    // findChild matches on the Qt object name, so this relies on the button being named after the
    // action's title.
    auto *button = alert->view()->findChild<kit::Button *>(QStringLiteral("Delete"));
    ASSERT_NE(button, nullptr);
    // Two clicks and a direct trigger all land while the dismissal is still under way. They must
    // count as one choice, which is why the final count is 1 and not 3.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    alert->triggerAction(0);
    EXPECT_EQ(deletes, 0) << "the handler waits for the alert to go";
    clock->advance(1);
    EXPECT_EQ(deletes, 1);
    EXPECT_TRUE(goneWhenHandled);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(Alerts, CancelIsShownLastAndEscapeChoosesIt)
{
    kit::ScopedInstantAnimations instant;
    auto root = make("root");
    show(root);
    auto alert = std::make_shared<AlertController>("Title", "Message");
    QStringList chosen;
    // Cancel is added first: were it added last, the order checked below would hold without the
    // controller moving it.
    alert->addAction(std::make_shared<AlertAction>("Cancel", AlertAction::Style::cancel,
                                                   [&](AlertAction &a) { chosen << a.title(); }));
    alert->addAction(std::make_shared<AlertAction>("OK", AlertAction::Style::defaultStyle,
                                                   [&](AlertAction &a) { chosen << a.title(); }));
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), QStringLiteral("OK"));
    EXPECT_EQ(alert->actions()[1]->title(), QStringLiteral("Cancel"));
    root->present(alert, true);
    QTest::keyClick(alert->view(), Qt::Key_Escape);
    EXPECT_EQ(chosen, QStringList{"Cancel"});
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// One row of the table for the Return key. Action i gets the title "a" followed by i, counted in
// the order of adding, so a row with chosen "a1" expects the second style in the list.
struct ReturnCase {
    std::vector<AlertAction::Style> styles;
    int preferred;  // index into styles, or -1
    QString chosen;  // the title Return picks ("" for none)
};

class AlertReturn : public kitnav::KitNavTest, public ::testing::WithParamInterface<ReturnCase> {};

// Return picks the preferred action, else the first plain one, else the cancel one; never a
// destructive action that is not preferred.
TEST_P(AlertReturn, ChoosesTheDefaultAction)
{
    kit::ScopedInstantAnimations instant;
    auto root = make("root");
    show(root);
    auto alert = std::make_shared<AlertController>("Title", "");
    QStringList chosen;
    const auto &styles = GetParam().styles;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        auto action = std::make_shared<AlertAction>(QStringLiteral("a%1").arg(i), styles[i], [&](AlertAction &a) { chosen << a.title(); });
        alert->addAction(action);
        // A preferred value of -1 matches no index, which leaves the alert without a preferred
        // action. The action is added before it is made the preferred one.
        if (int(i) == GetParam().preferred)
            alert->setPreferredAction(action);
    }
    root->present(alert, true);
    QTest::keyClick(alert->view(), Qt::Key_Return);
    EXPECT_EQ(chosen, GetParam().chosen.isEmpty() ? QStringList{} : QStringList{GetParam().chosen});
    EXPECT_EQ(root->presentedViewController() == nullptr, !GetParam().chosen.isEmpty());
}

using S = AlertAction::Style;
// The second and third rows hold the same styles: without a preference Return passes over the
// destructive a0 and takes the cancel action a1, while preferring index 0 makes it take a0. In the
// fourth row the preference for index 2 beats a1, the first plain action.
INSTANTIATE_TEST_SUITE_P(Cases, AlertReturn,
                         ::testing::Values(ReturnCase{{S::defaultStyle, S::cancel}, -1, "a0"},
                                           ReturnCase{{S::destructive, S::cancel}, -1, "a1"},
                                           ReturnCase{{S::destructive, S::cancel}, 0, "a0"},
                                           ReturnCase{{S::cancel, S::defaultStyle, S::defaultStyle}, 2, "a2"},
                                           ReturnCase{{S::destructive}, -1, ""}));

TEST_F(Alerts, AnAlertDoesNotMakeItsPresenterDisappearAndADisabledActionDoesNothing)
{
    kit::ScopedInstantAnimations instant;
    auto root = make("root");
    show(root);
    auto alert = std::make_shared<AlertController>("Title", "");
    auto ok = std::make_shared<AlertAction>("OK", AlertAction::Style::defaultStyle);
    ok->setEnabled(false);
    alert->addAction(ok);
    root->present(alert, true);
    // Bypasses the button, so this shows that the controller itself refuses a disabled action, not
    // just that a disabled button ignores clicks.
    alert->triggerAction(0);
    EXPECT_EQ(root->presentedViewController(), alert);
    QTest::keyClick(alert->view(), Qt::Key_Escape);
    EXPECT_EQ(root->presentedViewController(), alert) << "no cancel action: Escape does nothing";
    EXPECT_TRUE(root->isAppeared());
    EXPECT_FALSE(take().contains("root:willDisappear"));
}

class Activity : public kitnav::KitNavTest {
protected:
    // The base fixture is set up first, then the application-wide URL opener is replaced by one
    // that records the URL and returns true, so a test can inspect what was asked to open.
    void SetUp() override
    {
        kitnav::KitNavTest::SetUp();
        kit::Application::shared().setURLOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    QList<QUrl> opened;
};

TEST_F(Activity, CopyPutsTheItemsOnTheClipboardAndReportsOnceWhenGone)
{
    kit::ScopedInstantAnimations instant;
    auto root = make("root");
    show(root);
    auto share = std::make_shared<kit::ActivityViewController>(QVariantList{QUrl("https://example.org/app")});
    EXPECT_EQ(share->activityTypes(), (QStringList{kit::ActivityViewController::copyToPasteboard,
                                                   kit::ActivityViewController::mail,
                                                   kit::ActivityViewController::openInBrowser}));
    ASSERT_NE(share->popoverPresentationController(), nullptr);
    // The anchor has to be in place before present, which positions the sheet at once under
    // instant animations. The source rectangle spans x 10 to 110, so with the arrow on the left
    // the sheet must start at 110 or further right.
    share->popoverPresentationController()->setSourceView(root->view());
    share->popoverPresentationController()->setSourceRect(QRectF(10, 10, 100, 40));
    share->popoverPresentationController()->setPermittedArrowDirections(kit::PopoverArrowDirection::left);
    std::vector<std::pair<std::optional<QString>, bool>> reports;
    share->setCompletionWithItemsHandler([&](std::optional<QString> type, bool completed) { reports.emplace_back(type, completed); });
    root->present(share, true);
    EXPECT_GE(share->view()->frame().left(), 110) << "beside the source, its arrow pointing left";

    QTest::mouseClick(share->view()->findChild<kit::Button *>(kit::ActivityViewController::copyToPasteboard), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://example.org/app"));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, kit::ActivityViewController::copyToPasteboard);
    EXPECT_TRUE(reports[0].second);
}

TEST_F(Activity, MailCarriesTheTextEncodedAndOnlyWebLinksOpenInTheBrowser)
{
    kit::ScopedInstantAnimations instant;
    auto root = make("root");
    show(root);
    // Text, a non-web URL and a number: the first two become lines of the mail body, and the 42
    // appears nowhere in it.
    auto share = std::make_shared<kit::ActivityViewController>(QVariantList{QStringLiteral("Try this & that"), QUrl("file:///etc/passwd"), 42});
    EXPECT_FALSE(share->activityTypes().contains(kit::ActivityViewController::openInBrowser));
    root->present(share, true);
    share->performActivity(kit::ActivityViewController::mail);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("mailto"));
    // The ampersand in the text has to be percent-encoded inside the mailto link. Left raw, it
    // would end the query item, and the body would read back as "Try this " with the rest lost.
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("Try this & that\nfile:///etc/passwd"));
}

TEST_F(Activity, ClosingWithoutAChoiceReportsNoActivity)
{
    kit::ScopedInstantAnimations instant;
    auto root = make("root");
    show(root);
    auto share = std::make_shared<kit::ActivityViewController>(QVariantList{QUrl("https://example.org")});
    std::vector<std::pair<std::optional<QString>, bool>> reports;
    share->setCompletionWithItemsHandler([&](std::optional<QString> type, bool completed) { reports.emplace_back(type, completed); });
    root->present(share, true);
    QTest::keyClick(share->view(), Qt::Key_Escape);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // Closing still counts as an outcome: one report arrives, with no type and with completed set
    // to false.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].first.has_value());
    EXPECT_FALSE(reports[0].second);
    EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
