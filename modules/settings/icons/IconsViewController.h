#pragma once

#include "modules/settings/icons/IIconsInteractor.h"
#include "modules/settings/icons/IIconsRouter.h"
#include "modules/settings/icons/IIconsViewController.h"
#include "modules/settings/icons/IconsModuleInput.h"
#include "modules/settings/packPicker/PackPickerScreen.h"
#include "ui/cells/picker/IconCellBinding.h"

// What the icon screen picks: an icon, which stands for its image name.
struct IconsKind {
    using View = IIconsViewController;
    using Interactor = IIconsInteractor;
    using Router = IIconsRouter;
    using Input = IconsModuleInput;
    using Group = IIconsViewController::IconsGroup;
    using Item = IconCellViewModel;
    using Binding = IconCellBinding;
    static const std::optional<QString> &value(const Item &icon) { return icon.icon; }
    static void select(Interactor &interactor, const QString &icon) { interactor.selectIcon(icon); }
    static QString screenName() { return QStringLiteral("IconsViewController"); }
    static QString titleKey() { return QStringLiteral("kListSettingsIcons"); }
};

// Every icon pack, its title and five icons; a tap writes the icon at once.
class IconsViewController final : public PackPickerScreen<IconsKind> {};
