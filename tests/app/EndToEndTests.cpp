#include "../platform/usernotifications/PrivateSessionBus.h"

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>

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

// The session bus is reached on a thread of its own while the display is connected. On a bus of
// its own the program still makes one connection to it, keeps Qt's main thread as its own, and
// quits cleanly whether or not that thread is done.
TEST(EndToEnd, OnASessionBusTheProgramConnectsOnceAndKeepsItsMainThread)
{
    bustests::PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    QDBusConnection observer = bus.connect(QStringLiteral("end-to-end-observer"));
    ASSERT_TRUE(observer.isConnected());
    bustests::FakeNotificationServer server;
    ASSERT_TRUE(server.attach(observer));

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    RunningProgram program(home.path());
    QProcessEnvironment env = program.env_;
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    program.process.setProcessEnvironment(env);
    program.process.start(programPath(), {});
    ASSERT_TRUE(program.process.waitForStarted(10000));
    ASSERT_FALSE(program.waitForLine(QStringLiteral("window shown: ")).isEmpty())
        << program.output.toStdString() << program.process.readAllStandardError().toStdString();

    int connections = 0;
    const QStringList names = observer.interface()->registeredServiceNames().value();
    for (const QString &name : names) {
        if (name.startsWith(QLatin1Char(':')) && observer.interface()->servicePid(name).value() == uint(program.process.processId()))
            ++connections;
    }
    EXPECT_EQ(connections, 1) << names.join(QLatin1Char(' ')).toStdString();

    program.process.terminate();
    ASSERT_TRUE(program.process.waitForFinished(30000));
    EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process.exitCode(), 0);
    const QString errors = QString::fromUtf8(program.process.readAllStandardError());
    EXPECT_FALSE(errors.contains(QStringLiteral("main() thread"))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("QObject"))) << errors.toStdString();
}

}  // namespace
