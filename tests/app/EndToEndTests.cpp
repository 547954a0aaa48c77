#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString programPath()
{
    return QDir(QStringLiteral(QUILLORY_TEST_OUTPUT "/../../app")).absoluteFilePath(QStringLiteral("quillory"));
}

// The real program on a temporary home, reporting its window on standard output.
class RunningProgram {
public:
    explicit RunningProgram(const QString &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUILLORY_HOME"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUILLORY_WINDOW_REPORT"), QStringLiteral("1"));
        env_ = env;
        process.setProcessEnvironment(env);
    }
    ~RunningProgram()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    QProcessEnvironment env_;
    QProcess process;
    QString output;

    // Reads standard output until a line starts with `prefix`; the line, or nothing on timeout.
    QString waitForLine(const QString &prefix, int timeoutMs = 30000)
    {
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            for (const QString &line : output.split(QLatin1Char('\n')))
                if (line.startsWith(prefix))
                    return line;
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
                return {};
            if (process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                output += QString::fromUtf8(process.readAllStandardOutput());
        }
    }
};

QStringList storeFiles(const QString &home)
{
    QStringList found;
    QDirIterator it(home, {QStringLiteral("Quillory.sqlite*")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QFileInfo(it.next()).fileName();
    found.sort();
    return found;
}

// Needs the home and Today modules registered in the program; enabled once they are.
TEST(EndToEnd, TheProgramShowsBothColumnsTakesASecondLaunchsURLAndQuitsCleanly)
{
    ASSERT_TRUE(QFile::exists(programPath())) << programPath().toStdString();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    RunningProgram first(home.path());
    first.process.start(programPath(), {});
    ASSERT_TRUE(first.process.waitForStarted(10000));
    const QString shown = first.waitForLine(QStringLiteral("window shown: "));
    ASSERT_FALSE(shown.isEmpty()) << first.output.toStdString() << first.process.readAllStandardError().toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("HomeViewController"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("TodayListViewController"))) << shown.toStdString();

    // A second launch hands its URL to the running window and exits.
    QProcess second;
    second.setProcessEnvironment(first.env_);
    second.start(programPath(), {QStringLiteral("quillory://inboxList")});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(QString::fromUtf8(second.readAllStandardOutput()).contains(QStringLiteral("window shown")));

    const QString opened = first.waitForLine(QStringLiteral("window opened quillory://inboxList: "));
    ASSERT_FALSE(opened.isEmpty()) << first.output.toStdString();
    EXPECT_TRUE(opened.contains(QStringLiteral("InboxListViewController"))) << opened.toStdString();

    EXPECT_TRUE(storeFiles(home.path()).contains(QStringLiteral("Quillory.sqlite-wal"))) << "the store is in use";

    // A session ending (SIGTERM) quits as a closed window does: saved, exit code 0, and the store
    // closed with its log folded in, nothing beside it.
    first.process.terminate();
    ASSERT_TRUE(first.process.waitForFinished(30000));
    EXPECT_EQ(first.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.process.exitCode(), 0);
    EXPECT_EQ(storeFiles(home.path()), QStringList{QStringLiteral("Quillory.sqlite")});
}

}  // namespace
