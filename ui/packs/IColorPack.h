#pragma once

#include <QString>
#include <QStringList>

// A colour pack: its display name and the asset names of its colours, in order.
class IColorPack {
public:
    virtual ~IColorPack() = default;
    virtual QString name() const = 0;
    virtual QStringList colors() const = 0;
};
