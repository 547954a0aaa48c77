#pragma once

#include <QString>

class IPackPickerInteractor {
public:
    virtual ~IPackPickerInteractor() = default;
    virtual void loadData() = 0;
    // `value` is what the tapped item stands for: a colour or an icon name.
    virtual void select(const QString &value) = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
