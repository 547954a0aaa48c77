#pragma once

#include "modules/settings/packPicker/PackPickerNames.h"
#include "shell/core/tracking/IColorsTrackingService.h"
#include "store/model/CommonListSettings.h"
#include "store/services/IListSettingsService.h"
#include "ui/cells/picker/CircleCellBinding.h"
#include "ui/packs/ColorsSystem.h"

#include <optional>

// What the colour screen picks.
struct ColorsKind {
    // A swatch, which stands for its colour.
    using Binding = CircleCellBinding;
    static constexpr auto value = &CircleCellViewModel::color;

    // The catalogue names its packs in the user's language already.
    using Catalogue = ColorsSystem;
    static QString packTitle(const IColorPack &pack) { return pack.name(); }
    static constexpr auto packValues = &IColorPack::colors;

    // The list's colour, checked on its swatch.
    struct Selection {
        std::optional<QString> color;
    };
    static Selection selection(const CommonListSettings &settings) { return {settings.color}; }
    static CircleCellViewModel item(const QString &color, const Selection &current) { return {color, current.color == color}; }
    static constexpr auto chosen = &Selection::color;
    static constexpr auto write = &IListSettingsService::updateColor;

    using Tracking = IColorsTrackingService;
    static constexpr PackPickerNames names{QLatin1String("colors"), QLatin1String("Colors"),
                                           QLatin1String("ColorsViewController"), QLatin1String("kListSettingsColors")};
};
