#pragma once

#include <QString>

#include <optional>

// The program's version and build number, fixed when it is built.
struct AppVersion {
    QString shortVersion;
    QString build;

    // "<short version> (<build>)"; a missing piece stays empty.
    QString text() const { return shortVersion + QStringLiteral(" (") + build + QStringLiteral(")"); }

    static AppVersion current();
    // Tests put another version in place; nullopt restores the built one.
    static void setCurrentForTesting(std::optional<AppVersion> version);
};
