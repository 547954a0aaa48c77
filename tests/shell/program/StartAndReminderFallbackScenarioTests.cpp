/*
 * Covers two starts from a bad position: a store file that cannot be read, and a desktop without a
 * notification service. The first test writes junk where the store belongs and checks that the
 * alert holds back the URL. The others copy the reminders scheduled in the test's centre into a
 * second centre that has no bus, then move the clock until banners appear in the window. The order
 * is launch(), startCentre(), schedule(), then the clock; stop() followed by startCentre() plays a
 * restart on the same files.
 */
#include "ProgramTest.h"

#include "modules/tasklists/inboxList/InboxListViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/Uuid.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/usernotifications/DesktopNotificationDelivery.h"
#include "platform/usernotifications/NotificationResponse.h"
#include "platform/usernotifications/UserNotificationCenter.h"
#include "app/ReminderBanner.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <map>

namespace programtests {
namespace {

// A damaged store at a start that carries a URL: the alert is read first, then the URL opens.
class DamagedStartScenario : public ProgramTest {};

TEST_F(DamagedStartScenario, TheAlertShowsAndTheUrlOpensOnceItIsAnswered)
{
    {
        // The inner scope closes the file, so its bytes are written out before launch() opens the
        // store. A run of 'x' lacks the header that a SQLite file begins with.
        QFile damaged(dir_.filePath(QStringLiteral("Quillory.sqlite")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, 'x'));
    }
    launch({QStringLiteral("quillory://inboxList")});
    settle();
    const auto alert = find<kit::AlertController>();
    ASSERT_NE(alert, nullptr) << "the URL's dismissal took the alert away";
    EXPECT_EQ(alert->alertTitle(), foundation::localized(QStringLiteral("kStoreProblemTitle")));
    EXPECT_TRUE(alert->message().contains(QStringLiteral("It was kept as"))) << alert->message().toStdString();
    EXPECT_EQ(std::dynamic_pointer_cast<InboxListViewController>(detail()), nullptr) << "the URL waits behind the alert";

    // With exactly one action, index 0 is the only answer the user can give.
    ASSERT_EQ(alert->actions().size(), 1u);
    alert->triggerAction(0);
    settle();
    advance(1);
    EXPECT_EQ(find<kit::AlertController>(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<InboxListViewController>(detail()), nullptr);
}

// The program's own notification centre on a desktop without a notification service.
class ReminderFallbackScenario : public ProgramTest {
protected:
    // Needs a launched program, since app_ becomes the delegate and takes the banner. It may be
    // called again after stop(): both JSON files stay in dir_, so the new objects start from what
    // the old ones left there.
    void startCentre()
    {
        // A QDBusConnection made from a name that was never connected is a disconnected one,
        // whatever bus the machine running the test has.
        auto delivery = std::make_shared<usernotifications::DesktopNotificationDelivery>(
            QDBusConnection(QStringLiteral("quillory-no-bus")), nullptr);
        ASSERT_FALSE(QDBusConnection(QStringLiteral("quillory-no-bus")).isConnected());
        desktop_ = usernotifications::UserNotificationCenter::create(dir_.filePath(QStringLiteral("Pending.json")), delivery);
        desktop_->setNotificationCategories(center_->notificationCategories());
        desktop_->setAuthorizationStatus(usernotifications::AuthorizationStatus::authorized);
        desktop_->setDelegate(app_);
        banner_ = std::make_shared<ReminderBanner>(dir_.filePath(QStringLiteral("Unanswered.json")));
        app_->installReminderBanner(desktop_, banner_);
        settle();
    }
    // The task's reminder, as the store scheduled it, handed to the program's centre.
    void schedule(const QUuid &id)
    {
        // Requests are matched by the task's id as text. The title is kept so that a test can
        // compare the banner's label with what was scheduled; an id without a pending request adds
        // nothing.
        for (const auto &r : center_->pendingNotificationRequests())
            if (r.identifier == foundation::uuidString(id)) {
                titles_[id] = r.content.title;
                desktop_->add(r);
            }
        desktop_->waitUntilIdle();
        settle();
    }
    // Banners are told apart by object name, the prefix followed by the task's id, so several can
    // show at once. Null means no window or no banner for this task.
    QFrame *bannerOf(const QUuid &id) const
    {
        const auto w = window();
        return w ? w->findChild<QFrame *>(ReminderBanner::objectNamePrefix() + foundation::uuidString(id)) : nullptr;
    }
    // A click on one of a banner's buttons; the banner is deleted on the loop's next turn, as the
    // button that was clicked belongs to it.
    void answer(QPushButton *button)
    {
        button->click();
        settle();
        // Qt can hold deferred deletes back while no event loop is running. Without this call
        // bannerOf() might still find the banner that was just answered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Lets go of the centre and the banner only; the program and its window stay, and so do the
    // files in dir_.
    void stop()
    {
        desktop_.reset();
        banner_.reset();
        settle();
    }

    std::shared_ptr<usernotifications::UserNotificationCenter> desktop_;
    std::shared_ptr<ReminderBanner> banner_;
    std::map<QUuid, QString> titles_;
};

TEST_F(ReminderFallbackScenario, TheReminderShowsInTheWindowAndEachActionAnswersIt)
{
    // Reminders at 09:00 fire while the window is in the back; those at 09:01 while it is in
    // front, where the program asks only for the list the desktop does not have.
    struct Case {
        // Serves three times: as the task's name, as the object name of the button to click and as
        // the key of the button's label.
        const char *action;
        int minute;
        std::optional<foundation::Date> remindAt;  // nothing: completed
    };
    // Delays count from the time of firing: 09:00 plus 30 minutes is 09:30, 09:01 plus 15 minutes
    // is 09:16, and 09:01 plus an hour is 10:01. Keep the rows in order of minute, as the clock
    // only moves forward.
    const std::vector<Case> cases{
        {"kRemindCompleteTask", 0, std::nullopt},
        {"kRemindIn30m", 0, local(2026, 6, 15, 9, 30)},
        {"kRemindTomorrow", 0, local(2026, 6, 16, 9, 0)},
        {"kRemindIn15m", 1, local(2026, 6, 15, 9, 16)},
        {"kRemindIn1h", 1, local(2026, 6, 15, 10, 1)},
    };
    std::vector<QUuid> ids;
    for (const Case &c : cases)
        ids.push_back(addTaskWithReminder({.name = QString::fromLatin1(c.action), .due = local(2026, 6, 15, 12, 0),
                                           .reminder = local(2026, 6, 15, 9, c.minute)}));
    launch();
    startCentre();
    for (const QUuid &id : ids)
        schedule(id);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.action);
        const foundation::Date fireAt = local(2026, 6, 15, 9, c.minute);
        // The first case of each minute moves the clock, to 09:00 and then to 09:01; the later
        // ones find their banner already up. The active state is set before the clock moves,
        // because it has to hold at the moment the reminder fires.
        if (dispatch::now() < fireAt) {
            desktop_->setApplicationActive(c.minute == 1);
            clock_->advance(fireAt.timeIntervalSince(dispatch::now()));
            settle();
        }
        QFrame *banner = bannerOf(ids[i]);
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(banner->isVisible());
        EXPECT_EQ(banner->findChild<QLabel *>(QStringLiteral("title"))->text(), titles_[ids[i]]);
        auto *button = banner->findChild<QPushButton *>(QString::fromLatin1(c.action));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), foundation::localized(QString::fromLatin1(c.action)));
        answer(button);

        EXPECT_EQ(bannerOf(ids[i]), nullptr);
        const auto task = readTask(ids[i]);
        ASSERT_TRUE(task);
        EXPECT_EQ(task->isDone, !c.remindAt);
        if (c.remindAt) {
            // A postponed reminder must move in both places, in the stored task and in the pending
            // request, or the two would disagree about when it fires next.
            EXPECT_EQ(task->localNotificationDate, c.remindAt);
            EXPECT_EQ(pendingDate(ids[i]), c.remindAt);
        } else {
            EXPECT_FALSE(pendingIdentifiers().contains(foundation::uuidString(ids[i])));
        }
    }
    EXPECT_TRUE(banner_->showing().empty());
    // An answered reminder must not be kept for the next start either.
    EXPECT_TRUE(banner_->takeUnanswered().isEmpty());
}

TEST_F(ReminderFallbackScenario, AReminderLeftUnansweredComesBackAtTheNextStart)
{
    const QUuid id = addTaskWithReminder({.name = "Water the plants", .due = local(2026, 6, 15, 12, 0),
                                          .reminder = local(2026, 6, 15, 9, 0)});
    launch();
    startCentre();
    schedule(id);
    clock_->advance(3600);
    settle();
    ASSERT_NE(bannerOf(id), nullptr);

    // Closed without an answer; the next start shows it again, and its answer still works.
    stop();
    clock_->advance(600);
    // schedule() is not called this time, so the banner has to return without the request being
    // handed over again.
    startCentre();
    // Counts all matches, where bannerOf() would return just one and hide a leftover from before
    // the stop.
    const auto shown = window()->findChildren<QFrame *>(ReminderBanner::objectNamePrefix() + foundation::uuidString(id));
    ASSERT_EQ(shown.size(), 1) << "the banner of the closed program is gone, the new one shows";
    QFrame *again = shown.front();
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->findChild<QLabel *>(QStringLiteral("title"))->text(), titles_[id]);
    auto *complete = again->findChild<QPushButton *>(QStringLiteral("kRemindCompleteTask"));
    ASSERT_NE(complete, nullptr);
    answer(complete);
    EXPECT_TRUE(readTask(id)->isDone);

    // A second restart shows that the answer was remembered, and not merely that the banner was
    // closed.
    stop();
    startCentre();
    EXPECT_EQ(bannerOf(id), nullptr) << "answered: not shown again";
}

// The banner in windows of both common sizes: every button shows its whole label, and no
// screen's header (its title bar with its buttons) lies under the banner.
TEST_F(ReminderFallbackScenario, TheBannerShowsWholeButtonLabelsAndLeavesTheHeadersInView)
{
    const QUuid id = addTaskWithReminder({.name = "Call the plumber about the kitchen sink", .due = local(2026, 6, 15, 12, 0),
                                          .reminder = local(2026, 6, 15, 9, 0)});
    launch();
    startCentre();
    schedule(id);
    clock_->advance(3600);
    settle();
    for (const QSize size : {QSize(1400, 900), QSize(900, 700)}) {
        SCOPED_TRACE(size.width());
        window()->resize(size);
        settle();
        QFrame *banner = bannerOf(id);
        ASSERT_NE(banner, nullptr);
        ASSERT_TRUE(banner->isVisible());
        const auto buttons = banner->findChildren<QPushButton *>();
        ASSERT_EQ(buttons.size(), 6) << "five actions and the close button";
        for (QPushButton *button : buttons) {
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_TRUE(button->isVisible());
            // The size hint covers the button with its margins; the next check measures the text
            // itself against the room inside.
            EXPECT_GE(button->width(), button->sizeHint().width());
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->contentsRect().width());
            // A widget's own position is relative to its direct parent, so the corner is mapped to
            // the banner before the two are compared.
            const QRect inBanner(button->mapTo(banner, QPoint(0, 0)), button->size());
            EXPECT_TRUE(banner->rect().contains(inBanner));
        }
        // Banner and headers are both mapped to the window, which makes their rectangles
        // comparable.
        const QRect bannerArea(banner->mapTo(window().get(), QPoint(0, 0)), banner->size());
        EXPECT_TRUE(window()->rect().contains(bannerArea));
        int headers = 0;
        for (QWidget *w : window()->findChildren<QWidget *>()) {
            // Names are matched by their ending, which takes in the header of any screen; hidden
            // ones cover nothing and are skipped.
            if (!w->objectName().endsWith(QStringLiteral("navbarContainerView")) || !w->isVisible())
                continue;
            ++headers;
            const QRect header(w->mapTo(window().get(), QPoint(0, 0)), w->size());
            EXPECT_FALSE(header.intersects(bannerArea)) << w->objectName().toStdString();
        }
        // Without this count the loop would pass even if no header had been found.
        EXPECT_GT(headers, 0) << "Today's header is shown";
    }
}

}  // namespace
}  // namespace programtests
