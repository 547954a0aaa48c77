#include "mirror/MirrorCommand.h"
#include "platform/foundation/Paths.h"
#include "platform/kit/presentation/ApplicationMain.h"
#include "store/services/CoreDataService.h"
#include "platform/usernotifications/DesktopNotificationDelivery.h"
#include "app/AppDelegate.h"
#include "app/SceneManifestEntries.h"
#include "app/TerminationSignals.h"
#include "shell/core/CompositionRoot.h"
#include "ui/navigation/KitViewHierarchy.h"
#include "ui/packs/FeatherIconPacks.h"

#include <QApplication>
#include <QStringList>
#include <QTextStream>
#include <QGuiApplication>

int main(int argc, char **argv)
{
    // Connecting or forgetting the cloud account happens on the terminal, without a window.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.contains(QStringLiteral("--connect")) || arguments.contains(QStringLiteral("--disconnect"))) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("quillory"));
        QTextStream out(stdout);
        const MirrorCommand command{std::make_shared<KeychainCredentials>(), MirrorCommand::readPasswordFromTerminal,
                                    foundation::Paths::appGroupContainer(QString::fromLatin1(CoreDataService::appGroupIdentifier)) +
                                        QStringLiteral("/Mirror.sqlite")};
        const int status = command.run(arguments, out).value_or(2);
        out.flush();
        return status;
    }

    QCoreApplication::setApplicationName(QStringLiteral("quillory"));
    // One id for the desktop entry, the icon and the catalogue entry: the desktop groups the
    // window and the reminders under it.
    const QString desktopEntry = QStringLiteral("com.palvertin.quillory");
    QGuiApplication::setDesktopFileName(desktopEntry);
    usernotifications::DesktopNotificationDelivery::setDesktopEntry(desktopEntry);

    // Before anything resolves from the container: the list settings keep the packs they
    // were built with, and transitions act on the kit's window hierarchy.
    CompositionRoot::shared().installIconPacks(std::make_shared<FeatherIconPacks>());
    CompositionRoot::shared().installViewHierarchy(std::make_shared<KitViewHierarchy>());
    SceneManifestEntries::install();

    return kit::ApplicationMain(argc, argv, [] {
        // Made inside the event loop's application, so a quit by signal saves like a closed window.
        new TerminationSignals(QCoreApplication::instance());
        return std::make_shared<AppDelegate>();
    });
}
