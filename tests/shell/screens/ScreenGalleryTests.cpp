/*
 * Opens the tour's stops one after another in the light and the dark theme, grabs the window,
 * hands the grab to a shared picture check and writes it out as a PNG. After the plain tour come
 * states that need preparing: Home as a grid, the same grid with a reminder over it, and the Inbox
 * without tasks. The order matters. The tasks are deleted last, so the earlier pictures are taken
 * with them still in the store, and Home's view type is a stored default that is switched to grid
 * and put to row before the Inbox is opened.
 */
#include "ScreenTour.h"

#include "app/ReminderBanner.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UserDefaults.h"
#include "store/services/LocalNotificationsService.h"
#include "support/Pictures.h"

#include <QDir>

namespace screentour {
namespace {

class ScreenGallery : public ScreenTour {};

// Every screen in both appearances, written as PNGs into one folder for a person to look at.
TEST_F(ScreenGallery, EveryScreenInLightAndDark)
{
    const QString folder = QStringLiteral(QUILLORY_TEST_OUTPUT "/gallery");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const Stop &stop : stops()) {
        for (const QString theme : {QStringLiteral("systemLight"), QStringLiteral("systemDark")}) {
            SCOPED_TRACE(stop.name().toStdString() + " " + theme.toStdString());
            const auto screen = open(stop, theme);
            if (!screen)
                continue;
            EXPECT_TRUE(screen->view()->isVisible());
            // The theme loses its first six letters: "systemDark" becomes "dark", so a stop called
            // x is written to x-dark.png.
            const QString file = folder + QStringLiteral("/%1-%2.png").arg(stop.name(), theme.mid(6).toLower());
            const QImage picture = window()->grab().toImage();
            testsupport::expectPictureOfAScreen(picture, window()->size(), file.toStdString());
            // The EXPECT checks do not end the test, so a picture that fails one is still saved
            // and can be looked at.
            EXPECT_TRUE(picture.save(file)) << file.toStdString();
        }
    }

    // Home in the grid, and the in-window reminder over it with the program's own answers.
    const Stop home = [] {
        for (const Stop &stop : stops())
            if (stop.module == QLatin1String("home") && stop.idiom == kit::UserInterfaceIdiom::pad)
                return stop;
        return Stop{};
    }();
    QList<usernotifications::NotificationAction> answers;
    // Each identifier serves twice: as the action's identifier and as the key its button title is
    // looked up by.
    for (const QString &answer : {LocalNotificationsService::completeTaskActionIdentifier, LocalNotificationsService::remindIn15mActionIdentifier,
                                  LocalNotificationsService::remindIn30mActionIdentifier, LocalNotificationsService::remindIn1hActionIdentifier,
                                  LocalNotificationsService::remindTomorrowActionIdentifier})
        answers.append(usernotifications::NotificationAction{answer, foundation::localized(answer), {}});
    usernotifications::NotificationRequest reminder;
    reminder.identifier = QStringLiteral("gallery-reminder");
    reminder.content.title = QStringLiteral("Prepare the quarterly report");
    reminder.content.body = QStringLiteral("Numbers from the finance sheet, then the summary.");
    foundation::UserDefaults::standard().set(QStringLiteral("homeViewType"), QStringLiteral("grid"));
    for (const QString theme : {QStringLiteral("systemLight"), QStringLiteral("systemDark")}) {
        ASSERT_TRUE(open(home, theme));
        const QString gridFile = folder + QStringLiteral("/home-grid-%1.png").arg(theme.mid(6).toLower());
        // Grabbed before the banner is constructed, because the comparison further down needs the
        // same window without it.
        const QImage grid = window()->grab().toImage();
        testsupport::expectPictureOfAScreen(grid, window()->size(), gridFile.toStdString());
        EXPECT_TRUE(grid.save(gridFile));
        ReminderBanner banner(folder + QStringLiteral("/unanswered.json"));
        banner.present(reminder, answers, [](const QString &) {});
        settleAll();
        // One request was presented, so exactly one must be showing; otherwise the picture would
        // not show what its name says.
        EXPECT_EQ(banner.showing().size(), 1u);
        const QString bannerFile = folder + QStringLiteral("/reminderBanner-%1.png").arg(theme.mid(6).toLower());
        const QImage withBanner = window()->grab().toImage();
        testsupport::expectPictureOfAScreen(withBanner, window()->size(), bannerFile.toStdString());
        // The banner draws over the home: the picture differs from the one without it.
        EXPECT_NE(withBanner, grid) << bannerFile.toStdString();
        EXPECT_TRUE(withBanner.save(bannerFile));
    }
    QFile::remove(folder + QStringLiteral("/unanswered.json"));
    foundation::UserDefaults::standard().set(QStringLiteral("homeViewType"), QStringLiteral("row"));

    // The Inbox once it is empty, for its empty-state texts.
    const auto ctx = store()->persistentContainer()->newBackgroundContext();
    // The block runs to its end before this call returns, so capturing locals by reference holds
    // and the deletion is done before the Inbox is opened.
    ctx->performAndWait([&] {
        auto request = Task::fetchRequest();
        request.predicate = objectstore::Predicate::format("list == nil");
        for (const auto &task : ctx->fetch(request))
            ctx->deleteObject(task);
        ASSERT_TRUE(ctx->save());
    });
    settle();
    for (const Stop &stop : stops()) {
        if (stop.module != QLatin1String("inboxList") || stop.idiom != kit::UserInterfaceIdiom::pad)
            continue;
        for (const QString theme : {QStringLiteral("systemLight"), QStringLiteral("systemDark")}) {
            ASSERT_TRUE(open(stop, theme));
            const QString file = folder + QStringLiteral("/inboxList-empty-%1.png").arg(theme.mid(6).toLower());
            const QImage picture = window()->grab().toImage();
            testsupport::expectPictureOfAScreen(picture, window()->size(), file.toStdString());
            EXPECT_TRUE(picture.save(file)) << file.toStdString();
        }
    }
}

}  // namespace
}  // namespace screentour
