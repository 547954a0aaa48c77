/*
 * Declares a settings row and the binding that fills it. The cell holds only outlets, set by the
 * nib factory; what to show lives in the binding's view model and is copied over by bind().
 */
#pragma once

#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/lists/TableViewCell.h"
#include "ui/accessibility/Accessible.h"
#include "ui/binding/ICellBinding.h"
#include "ui/cells/settings/SettingsCellViewModel.h"

#include <QPointer>

// A settings row: a title and a check mark and/or a chevron. The owner reacts to the
// row's selection.
class SettingsCell : public kit::TableViewCell, public Accessible {
    Q_OBJECT
public:
    explicit SettingsCell(QWidget *parent = nullptr) : kit::TableViewCell(parent) {}

    // The outlets do not own their widgets and turn null if those are destroyed.
    QPointer<kit::Label> titleLabel;
    QPointer<kit::ImageView> checkImageView;
    QPointer<kit::ImageView> chevronImageView;

    void awakeFromNib() override;

    AccessibleMirror accessibleMirror() const override
    {
        // Lists the outlets under their member names.
        return {"SettingsCell",
                {{"titleLabel", titleLabel},
                 {"checkImageView", checkImageView},
                 {"chevronImageView", chevronImageView}}};
    }

    static void registerNib();
};

class SettingsCellBinding : public ICellBinding<SettingsCell> {
public:
    // The default view model gives an empty title with neither check mark nor chevron.
    explicit SettingsCellBinding(SettingsCellViewModel viewModel = {}) : viewModel(std::move(viewModel)) {}

    SettingsCellViewModel viewModel;

    void bind(SettingsCell &cell) const override;
};
