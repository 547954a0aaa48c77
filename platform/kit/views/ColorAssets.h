#pragma once

#include "platform/kit/views/Color.h"

#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

namespace kit {

// The table of named colours: {"name": {"light": "#RRGGBBAA", "dark": "#RRGGBBAA"}}.
// The compiled-in table is read on first use; tests may load another file.
class ColorAssets {
public:
    static ColorAssets &shared();
    static QString defaultTablePath();

    std::optional<Color> color(const QString &name);
    bool contains(const QString &name);
    QStringList names();

    // Replaces the table with the one in `path`; false (and an empty table) when it
    // cannot be read. Entries with a malformed value are skipped with a console line.
    bool loadTable(const QString &path);

private:
    ColorAssets() = default;
    void loadDefaultIfNeeded();

    std::mutex mutex_;
    bool loaded_ = false;
    QHash<QString, Color> colors_;
};

}  // namespace kit
