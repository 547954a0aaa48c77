#include "platform/foundation/Paths.h"
#include "shell/core/CompositionRoot.h"
#include "ui/navigation/KitViewHierarchy.h"
#include "ui/packs/FeatherIconPacks.h"

#include <QCoreApplication>
#include <QTextStream>

// The window arrives with the application shell; until then the program prepares
// its data directories, wires the container's start-up pieces and says where the data lives.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillory"));

    // Before anything resolves from the container: the list settings keep the packs they
    // were built with, and transitions act on the kit's window hierarchy.
    CompositionRoot::shared().installIconPacks(std::make_shared<FeatherIconPacks>());
    CompositionRoot::shared().installViewHierarchy(std::make_shared<KitViewHierarchy>());

    const QString group = foundation::Paths::appGroupContainer(
        QStringLiteral("group.com.palvertin.quillory.sharingForTodayExtension"));
    QTextStream(stdout) << "Quillory data directory: " << group << "\n"
                        << "The main window is not built yet.\n";
    return 0;
}
