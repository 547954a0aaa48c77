#pragma once

#include "ui/packs/IColorPack.h"

#include <functional>
#include <memory>
#include <vector>

// The fixed catalogue of colour packs. Colours are stored and passed as asset names
// ("p<pack>color<k>"); views look the asset up by that name.
class ColorsSystem {
public:
    struct ColorPack : IColorPack {
        QString packName;
        QStringList packColors;

        ColorPack(QString name, QStringList colors) : packName(std::move(name)), packColors(std::move(colors)) {}
        QString name() const override { return packName; }
        QStringList colors() const override { return packColors; }
    };

    using Packs = std::vector<std::shared_ptr<const IColorPack>>;

    // The 22 packs in catalogue order. Built (and their names localised) on first use.
    static const Packs &packs();
    // The packs with names from `localize` (packs() uses the string table).
    static Packs makePacks(const std::function<QString(const QString &)> &localize);
    // The localisation keys of the pack names, in catalogue order.
    static const QStringList &packNameKeys();
    // The five asset names of the pack at `position`.
    static QStringList colorNames(int position);

    ColorsSystem() = delete;
};
