#include "ScreenTour.h"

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
            const QString file = folder + QStringLiteral("/%1-%2.png").arg(stop.name(), theme.mid(6).toLower());
            const QImage picture = window()->grab().toImage();
            testsupport::expectPictureOfAScreen(picture, window()->size(), file.toStdString());
            EXPECT_TRUE(picture.save(file)) << file.toStdString();
        }
    }

    // The Inbox once it is empty, for its empty-state texts.
    const auto ctx = store()->persistentContainer()->newBackgroundContext();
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
