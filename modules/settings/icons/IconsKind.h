#pragma once

#include "modules/settings/packPicker/PackPickerNames.h"
#include "platform/foundation/Strings.h"
#include "shell/core/tracking/IIconsTrackingService.h"
#include "store/model/CommonListSettings.h"
#include "store/services/IListSettingsService.h"
#include "ui/cells/picker/IconCellBinding.h"
#include "ui/packs/IconsFeather.h"

#include <optional>

// What the icon screen picks.
struct IconsKind {
    // An icon, which stands for its image name.
    using Binding = IconCellBinding;
    static constexpr auto value = &IconCellViewModel::icon;

    // An icon pack is named by its localisation key.
    using Catalogue = IconsFeather;
    static QString packTitle(const IPack &pack) { return foundation::localized(pack.name()); }
    static constexpr auto packValues = &IPack::icons;

    // The list's icon, marked in the list's colour; the colour is the rest of the selection.
    struct Selection {
        std::optional<QString> icon;
        std::optional<QString> color;
    };
    static Selection selection(const CommonListSettings &settings) { return {settings.icon, settings.color}; }
    static IconCellViewModel item(const QString &icon, const Selection &current)
    {
        return {icon, current.icon == icon, current.color};
    }
    static constexpr auto chosen = &Selection::icon;
    static constexpr auto write = &IListSettingsService::updateIcon;

    using Tracking = IIconsTrackingService;
    static constexpr PackPickerNames names{QLatin1String("icons"), QLatin1String("Icons"), QLatin1String("IconsViewController"),
                                           QLatin1String("kListSettingsIcons")};
};
