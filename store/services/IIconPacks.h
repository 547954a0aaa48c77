#pragma once

#include <QList>
#include <QStringList>

// The icon packs, in order, each as its icon names in order. Provided by the layer that owns them.
class IIconPacks {
public:
    virtual ~IIconPacks() = default;
    virtual QList<QStringList> iconPacks() const = 0;
};
