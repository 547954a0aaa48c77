#pragma once

#include "store/services/IIconPacks.h"

// The icon packs of IconsFeather, as the store's services look them up.
class FeatherIconPacks : public IIconPacks {
public:
    QList<QStringList> iconPacks() const override;
};
