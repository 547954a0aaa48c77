#pragma once

#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/lists/TableViewCell.h"
#include "ui/accessibility/Accessible.h"
#include "ui/binding/ICellBinding.h"
#include "ui/cells/settings/RadioCellViewModel.h"

#include <QPointer>

// A shaded row for one choice among several: a title and a check mark on the chosen one.
// The owner reacts to the row's selection.
class RadioCell : public kit::TableViewCell, public Accessible {
    Q_OBJECT
public:
    explicit RadioCell(QWidget *parent = nullptr) : kit::TableViewCell(parent) {}

    QPointer<kit::Label> titleLabel;
    QPointer<kit::ImageView> checkImageView;

    void awakeFromNib() override;

    AccessibleMirror accessibleMirror() const override
    {
        return {"RadioCell",
                {{"titleLabel", titleLabel},
                 {"checkImageView", checkImageView}}};
    }

    static void registerNib();
};

class RadioCellBinding : public ICellBinding<RadioCell> {
public:
    explicit RadioCellBinding(RadioCellViewModel viewModel = {}) : viewModel(std::move(viewModel)) {}

    RadioCellViewModel viewModel;

    void bind(RadioCell &cell) const override;
};
