/*
 * Reads usage settings from a JSON file and accepts them whole or not at all. Each check returns
 * nullopt at the first problem, so a caller does not get half-read options.
 */
#include "platform/analytics/UsageAnalyticsOptions.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace analytics {

std::optional<UsageAnalyticsOptions> UsageAnalyticsOptions::fromFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A settings file is a few lines; anything large is not one.
    constexpr qint64 maxSize = 64 * 1024;
    if (file.size() > maxSize)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue appId = o.value(QStringLiteral("appId"));
    if (!appId.isString() || appId.toString().isEmpty())
        return std::nullopt;
    UsageAnalyticsOptions options;
    options.appId = appId.toString();
    // A missing key keeps the default of true. Any other non-boolean value, such as "yes" or null,
    // rejects the whole file instead of being taken for a default.
    const QJsonValue enabled = o.value(QStringLiteral("collectionEnabled"));
    if (enabled.isBool())
        options.collectionEnabled = enabled.toBool();
    else if (!enabled.isUndefined())
        return std::nullopt;
    return options;
}

}  // namespace analytics
