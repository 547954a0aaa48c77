#pragma once

#include <QString>

class IIconsInteractor {
public:
    virtual ~IIconsInteractor() = default;
    virtual void loadData() = 0;
    virtual void selectIcon(const QString &icon) = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
