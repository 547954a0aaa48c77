#pragma once

#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/ImageView.h"
#include "ui/accessibility/Accessible.h"
#include "ui/binding/ICellBinding.h"
#include "ui/cells/home/AddListCellViewModel.h"

#include <QPointer>

// The add-list entry in the grid layout: a green tile laid out as the list tiles are, a white
// plus at the top and its caption at the bottom.
class AddListGridCell : public kit::CollectionViewCell, public Accessible {
    Q_OBJECT
public:
    explicit AddListGridCell(QWidget *parent = nullptr) : kit::CollectionViewCell(parent) {}

    QPointer<kit::ImageView> plusImageView;
    QPointer<kit::Label> titleLabel;

    void awakeFromNib() override;

    AccessibleMirror accessibleMirror() const override
    {
        return {"AddListGridCell",
                {{"plusImageView", plusImageView}, {"titleLabel", titleLabel}}};
    }

    static void registerNib();
};

class AddListGridCellBinding : public ICellBinding<AddListGridCell> {
public:
    explicit AddListGridCellBinding(AddListCellViewModel viewModel = {}) : viewModel(std::move(viewModel)) {}

    AddListCellViewModel viewModel;

    void bind(AddListGridCell &cell) const override;
};
