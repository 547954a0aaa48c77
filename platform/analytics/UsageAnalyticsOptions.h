#pragma once

#include <QString>
#include <optional>

namespace analytics {

// The usage client's settings, read from a small JSON file: {"appId": "...", "collectionEnabled": true}.
struct UsageAnalyticsOptions {
    QString appId = QStringLiteral("default");
    bool collectionEnabled = true;

    // Nothing when the file is missing, unreadable, not a JSON object, or "appId" is not a non-empty string.
    static std::optional<UsageAnalyticsOptions> fromFile(const QString &path);

    friend bool operator==(const UsageAnalyticsOptions &, const UsageAnalyticsOptions &) = default;
};

}  // namespace analytics
