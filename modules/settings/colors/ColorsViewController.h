#pragma once

#include "modules/settings/colors/ColorsModuleInput.h"
#include "modules/settings/colors/IColorsInteractor.h"
#include "modules/settings/colors/IColorsRouter.h"
#include "modules/settings/colors/IColorsViewController.h"
#include "modules/settings/packPicker/PackPickerScreen.h"
#include "ui/cells/picker/CircleCellBinding.h"

// What the colour screen picks: a swatch, which stands for its colour.
struct ColorsKind {
    using View = IColorsViewController;
    using Interactor = IColorsInteractor;
    using Router = IColorsRouter;
    using Input = ColorsModuleInput;
    using Group = IColorsViewController::ColorsGroup;
    using Item = CircleCellViewModel;
    using Binding = CircleCellBinding;
    static const std::optional<QString> &value(const Item &swatch) { return swatch.color; }
    static void select(Interactor &interactor, const QString &color) { interactor.selectColor(color); }
    static QString screenName() { return QStringLiteral("ColorsViewController"); }
    static QString titleKey() { return QStringLiteral("kListSettingsColors"); }
};

// Every colour pack, its title and five swatches; a tap writes the colour at once.
class ColorsViewController final : public PackPickerScreen<ColorsKind> {};
