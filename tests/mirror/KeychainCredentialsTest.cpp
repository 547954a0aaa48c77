/*
 * Proves that a password stored for an account can be read back and is gone once it is forgotten.
 * The enabled test starts this same executable again under dbus-run-session, with a temporary home
 * folder and an unlocked keyring, and has that child run only the disabled test. The parent then
 * judges the child by its exit code and its output.
 */
#include "mirror/MirrorAccount.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// Runs inside a private session bus with its own keyring (see below), so it never touches the
// user's secrets.
TEST(KeychainHelper, DISABLED_StoreReadForget)
{
    KeychainCredentials keychain;
    const MirrorAccount account{QUrl(QStringLiteral("https://dav.example.org/")), QStringLiteral("ana")};
    QString error;
    ASSERT_TRUE(keychain.store(account, QStringLiteral("s3cret pass"), &error)) << error.toStdString();
    EXPECT_EQ(keychain.password(account), QStringLiteral("s3cret pass"));
    keychain.forget(account);
    EXPECT_FALSE(keychain.password(account));
}

TEST(KeychainCredentials, KeepsThePasswordInTheSecretService)
{
    for (const char *tool : {"dbus-run-session", "gnome-keyring-daemon"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    QTemporaryDir home;
    // The sh after the script in the argument list fills $0, so $1 is the temporary home and $2
    // this executable.
    const QString script = QStringLiteral(
        "export HOME=\"$1\" XDG_DATA_HOME=\"$1/data\" XDG_CONFIG_HOME=\"$1/config\" XDG_RUNTIME_DIR=\"$1/run\"\n"
        "mkdir -p \"$XDG_RUNTIME_DIR\" && chmod 700 \"$XDG_RUNTIME_DIR\"\n"
        "printf 'test' | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1\n"
        "exec \"$2\" --gtest_also_run_disabled_tests --gtest_filter=KeychainHelper.DISABLED_StoreReadForget\n");
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), home.path(),
                 QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // An exit code of 0 alone could also come from a filter that matched no test, so the summary
    // line must report one passed.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("s3cret pass"))) << "the password showed in the output";
}
