#pragma once

#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/views/ImageView.h"
#include "ui/accessibility/Accessible.h"
#include "ui/binding/ICellBinding.h"
#include "ui/cells/home/AddListCellViewModel.h"

#include <QPointer>

// The add-list entry in the grid layout: a green tile with a white plus and no caption.
class AddListGridCell : public kit::CollectionViewCell, public Accessible {
    Q_OBJECT
public:
    explicit AddListGridCell(QWidget *parent = nullptr) : kit::CollectionViewCell(parent) {}

    QPointer<kit::ImageView> plusImageView;

    void awakeFromNib() override;

    AccessibleMirror accessibleMirror() const override
    {
        return {"AddListGridCell",
                {{"plusImageView", plusImageView}}};
    }

    static void registerNib();
};

// The tile shows no caption, whatever the view model holds: the grid names it to a screen
// reader (see HomeGridLayout).
class AddListGridCellBinding : public ICellBinding<AddListGridCell> {
public:
    explicit AddListGridCellBinding(AddListCellViewModel viewModel = {}) : viewModel(std::move(viewModel)) {}

    AddListCellViewModel viewModel;

    void bind(AddListGridCell &) const override {}
};
