#include "platform/foundation/Paths.h"

#include <QCoreApplication>
#include <QTextStream>

// The window arrives with the application shell; until then the program prepares
// its data directories and says where they are.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillory"));
    const QString group = foundation::Paths::appGroupContainer(
        QStringLiteral("group.com.palvertin.quillory.sharingForTodayExtension"));
    QTextStream(stdout) << "Quillory data directory: " << group << "\n"
                        << "The main window is not built yet.\n";
    return 0;
}
