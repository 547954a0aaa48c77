/*
 * Installs the desktop component of the build into a temporary prefix and checks the files that
 * land there. Each test gets its own installation from SetUp, reads the installed files directly,
 * and then runs the platform's validator on them where that tool is present. A missing tool skips
 * the test instead of failing it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace {

// The build tree this test program belongs to (its output directory is <build>/tests/output).
QString buildDirectory()
{
    return QDir(QStringLiteral(QUILLORY_TEST_OUTPUT "/../..")).absolutePath();
}

struct ToolRun {
    int exitCode = -1;
    QString output;
};

ToolRun run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // Error output goes into the same text, so a failed check can print the tool's own message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A program that can't start or takes longer than 60 seconds gives the default ToolRun, with
    // exit code -1, so it never passes for a success.
    if (!process.waitForFinished(60000))
        return {};
    // The exit code has no meaning after a crash, so -1 stands in for it.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAll())};
}

class DesktopIntegration : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        // A skip in SetUp also keeps the test body from running, so no test looks for files that
        // were never installed.
        if (cmake.isEmpty())
            GTEST_SKIP() << "cmake is not installed";
        ASSERT_TRUE(prefix_.isValid());
        const ToolRun install = run(cmake, {"--install", buildDirectory(), "--prefix", prefix_.path(), "--component", "desktop"});
        ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    }

    QString installed(const QString &relative) const { return prefix_.filePath(relative); }

    QTemporaryDir prefix_;
};

TEST_F(DesktopIntegration, InstallsAnEntryForTheSchemeThatTheValidatorAccepts)
{
    const QString entry = installed("share/applications/com.palvertin.quillory.desktop");
    ASSERT_TRUE(QFile::exists(entry));
    QSettings desktop(entry, QSettings::IniFormat);
    desktop.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_TRUE(desktop.value("MimeType").toString().contains("x-scheme-handler/quillory"));
    EXPECT_EQ(desktop.value("Exec").toString(), "quillory %u");
    EXPECT_EQ(desktop.value("Icon").toString(), "com.palvertin.quillory");

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The checks above have already run, so a missing validator costs only the part below.
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    const ToolRun check = run(validator, {entry});
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    // The output must be empty as well, so a warning that leaves the exit code at 0 still fails
    // the test.
    EXPECT_TRUE(check.output.trimmed().isEmpty()) << check.output.toStdString();
}

TEST_F(DesktopIntegration, InstallsMetainfoThatTheCatalogueValidatorAcceptsAndTheIcon)
{
    const QString icon = installed("share/icons/hicolor/scalable/apps/com.palvertin.quillory.svg");
    ASSERT_TRUE(QFile::exists(icon));
    EXPECT_TRUE(QSvgRenderer(icon).isValid());

    const QString metainfo = installed("share/metainfo/com.palvertin.quillory.metainfo.xml");
    ASSERT_TRUE(QFile::exists(metainfo));
    // The catalogue shows the licence; an entry without one is not listed by some stores.
    QFile file(metainfo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains("<project_license>GPL-3.0-or-later</project_license>"));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (validator.isEmpty())
        GTEST_SKIP() << "appstreamcli is not installed (package appstream)";
    // With --no-net the validator doesn't try the links in the file, so the result doesn't depend
    // on a connection.
    const ToolRun check = run(validator, {"validate", "--no-net", metainfo});
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

}  // namespace
