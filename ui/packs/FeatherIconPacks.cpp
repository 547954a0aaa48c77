/*
 * Copies each pack's icon names, in catalogue order, leaving out the titles.
 */
#include "ui/packs/FeatherIconPacks.h"

#include "ui/packs/IconsFeather.h"

QList<QStringList> FeatherIconPacks::iconPacks() const
{
    QList<QStringList> all;
    for (const auto &pack : IconsFeather::packs())
        all << pack->icons();
    return all;
}
