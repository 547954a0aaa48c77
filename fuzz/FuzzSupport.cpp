#include "FuzzSupport.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace fuzz {

namespace {
struct Run {
    Run()
    {
        // A core application, as the program has one; arguments are libFuzzer's.
        static int argc = 1;
        static char name[] = "quillory-fuzz";
        static char *argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QCoreApplication(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("quillory"));
        dir.setAutoRemove(true);
        foundation::Paths::setHomeOverride(dir.path());
        QDir().mkpath(dir.path());
        // What the program prints for a refused input is not a finding; it would only slow the run.
        foundation::setPrintSink([](const QString &) {});
    }
    QTemporaryDir dir;
    QCoreApplication *app = nullptr;
};

Run &run()
{
    static Run *r = new Run;
    return *r;
}
}  // namespace

const QString &home()
{
    static const QString h = run().dir.path();
    return h;
}

QString path(const char *name)
{
    return QDir(home()).filePath(QString::fromLatin1(name));
}

QByteArray bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString text(const std::uint8_t *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

void writeFile(const QString &file, const QByteArray &content)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(content);
}

}  // namespace fuzz
