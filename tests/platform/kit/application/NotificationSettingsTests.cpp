// Finding the desktop's notification settings: by the session's desktop names, on the PATH given.

#include "platform/kit/application/NotificationSettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using kit::NotificationSettings;

// A failed ASSERT ends only this helper, not the test that called it. The file's content is never
// run; what counts is the owner's execute permission set at the end.
void makeExecutable(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

TEST(NotificationSettings, TheRunningDesktopsSettingsProgramIsFoundOnThePath)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    makeExecutable(bin.filePath(QStringLiteral("gnome-control-center")));
    makeExecutable(bin.filePath(QStringLiteral("systemsettings5")));
    // Present but not executable: not a program to start.
    QFile plain(bin.filePath(QStringLiteral("xfce4-notifyd-config")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The folder is handed over as the whole search path, so programs installed on the machine
    // cannot change the result.
    const QStringList path{bin.path()};

    struct Case {
        const char *desktop;
        const char *program;  // nullptr: none
        QStringList arguments;
    };
    // The names are a list separated by colons, matched without regard to case. The first known
    // one decides: in "sway:KDE" the unknown "sway" is passed over. A known desktop whose program
    // is not there gives nothing, just like an unknown or empty name.
    const std::vector<Case> cases{
        {"GNOME", "gnome-control-center", {QStringLiteral("notifications")}},
        {"ubuntu:GNOME", "gnome-control-center", {QStringLiteral("notifications")}},
        {"gnome", "gnome-control-center", {QStringLiteral("notifications")}},
        {"KDE", "systemsettings5", {QStringLiteral("kcm_notifications")}},  // the older name where the newer is missing
        {"XFCE", nullptr, {}},
        {"X-Cinnamon", nullptr, {}},
        {"Hyprland", nullptr, {}},
        {"", nullptr, {}},
        {"sway:KDE", "systemsettings5", {QStringLiteral("kcm_notifications")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.desktop);
        const auto found = NotificationSettings::commandFor(QString::fromLatin1(c.desktop), path);
        if (!c.program) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->program, bin.filePath(QString::fromLatin1(c.program)));
        EXPECT_EQ(found->arguments, c.arguments);
    }
}

TEST(NotificationSettings, OpenStartsTheFoundCommandAndNothingWithoutOne)
{
    std::vector<NotificationSettings::Command> started;
    // Records the command instead of starting it, and returns true as a successful start would.
    NotificationSettings::setLauncher([&](const NotificationSettings::Command &command) {
        started.push_back(command);
        return true;
    });
    NotificationSettings::setFinder([] { return std::nullopt; });
    EXPECT_FALSE(NotificationSettings::canOpen());
    // Without a command open() reports failure and does not reach the launcher, so the list stays
    // empty.
    EXPECT_FALSE(NotificationSettings::open());
    EXPECT_TRUE(started.empty());

    const NotificationSettings::Command kde{QStringLiteral("/usr/bin/systemsettings"), {QStringLiteral("kcm_notifications")}};
    NotificationSettings::setFinder([kde] { return kde; });
    EXPECT_TRUE(NotificationSettings::canOpen());
    EXPECT_TRUE(NotificationSettings::open());
    EXPECT_EQ(started, std::vector<NotificationSettings::Command>{kde});
    // Both hooks are static and outlive the test, and the launcher refers to the local list, so
    // they are removed before that list goes.
    NotificationSettings::setFinder(nullptr);
    NotificationSettings::setLauncher(nullptr);
}

}  // namespace
