/*
 * Looks up named light and dark colours in a table parsed from JSON. The first color or names call
 * loads the compiled-in table, and contains goes through color. loadTable fills a local table and
 * then swaps it in under the mutex that also guards the lookups.
 */
#include "platform/kit/views/ColorAssets.h"

#include "platform/foundation/Console.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace kit {

ColorAssets &ColorAssets::shared()
{
    static ColorAssets assets;
    return assets;
}

QString ColorAssets::defaultTablePath()
{
    return QStringLiteral(":/colors/colors.json");
}

void ColorAssets::loadDefaultIfNeeded()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (loaded_)
            return;
    }
    // Called after the lock above is released, because loadTable takes the same non-recursive
    // mutex and would deadlock.
    loadTable(defaultTablePath());
}

std::optional<Color> ColorAssets::color(const QString &name)
{
    loadDefaultIfNeeded();
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = colors_.constFind(name);
    if (it == colors_.constEnd())
        return std::nullopt;
    return *it;
}

bool ColorAssets::contains(const QString &name)
{
    return color(name).has_value();
}

QStringList ColorAssets::names()
{
    loadDefaultIfNeeded();
    std::lock_guard<std::mutex> lock(mutex_);
    QStringList list = colors_.keys();
    // A QHash gives its keys in no fixed order, so the sort makes the list repeatable.
    list.sort();
    return list;
}

bool ColorAssets::loadTable(const QString &path)
{
    QHash<QString, Color> table;
    bool ok = false;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error == QJsonParseError::NoError && doc.isObject()) {
            ok = true;
            const QJsonObject root = doc.object();
            for (auto it = root.begin(); it != root.end(); ++it) {
                const QJsonObject entry = it.value().toObject();
                const auto light = Color::fromHex(entry.value(QStringLiteral("light")).toString());
                const auto dark = Color::fromHex(entry.value(QStringLiteral("dark")).toString());
                if (!light || !dark) {
                    foundation::print(QStringLiteral("Colour asset \"%1\" skipped: malformed value").arg(it.key()));
                    continue;
                }
                Color c(light->lightValue(), dark->lightValue());
                c.name_ = it.key();
                table.insert(it.key(), c);
            }
        }
    }
    // File reading and parsing are done by now, so lookups wait only for the swap.
    std::lock_guard<std::mutex> lock(mutex_);
    // Set even when the read failed, so later lookups find an empty table and do not try the file
    // again.
    loaded_ = true;
    colors_ = std::move(table);
    return ok;
}

}  // namespace kit
