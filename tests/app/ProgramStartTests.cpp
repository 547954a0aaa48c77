#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

// What the dynamic loader maps for the real program before its main runs.
namespace {

QString programPath()
{
    return QDir(QStringLiteral(QUILLORY_TEST_OUTPUT "/../../app")).absoluteFilePath(QStringLiteral("quillory"));
}

// A start without a mirror account, before any vector picture is drawn, needs none of Qt Network
// (with Kerberos and the proxy library behind it), the keychain or Qt SVG: they are opened later,
// by the program's own parts, which the build puts in lib/quillory beside the program's folder.
TEST(ProgramStart, MapsNoNetworkKeychainOrSvgLibraryBeforeMain)
{
    QProcess loader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    loader.setProcessEnvironment(env);
    loader.start(programPath(), {});
    ASSERT_TRUE(loader.waitForFinished(60000));
    const QString listed = QString::fromLocal8Bit(loader.readAllStandardOutput());
    ASSERT_TRUE(listed.contains(QStringLiteral("libQt6Widgets"))) << listed.toStdString();
    for (const char *library : {"libQt6Network", "libgssapi_krb5", "libproxy", "libqt6keychain", "libQt6Svg"})
        EXPECT_FALSE(listed.contains(QLatin1String(library))) << library;

    const QString parts = QDir(QStringLiteral(QUILLORY_TEST_OUTPUT "/../../lib/quillory")).absolutePath();
    for (const char *part : {"libquillory-network.so", "libquillory-svg.so"})
        EXPECT_TRUE(QFile::exists(QDir(parts).filePath(QLatin1String(part)))) << part;
}

}  // namespace
