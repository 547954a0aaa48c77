/*
 * Separates reporting on the appearance screen from the services behind it; the theme arrives as a
 * plain word.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class IAppearanceTrackingService {
public:
    virtual ~IAppearanceTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
    // "Light", "Dark" or "System".
    virtual void trackTheme(const QString &themeWord) const = 0;
};
