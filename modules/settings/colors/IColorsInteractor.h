#pragma once

#include <QString>

class IColorsInteractor {
public:
    virtual ~IColorsInteractor() = default;
    virtual void loadData() = 0;
    virtual void selectColor(const QString &color) = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
