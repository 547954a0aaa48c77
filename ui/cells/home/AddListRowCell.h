/*
 * Pairs the row form of the add-list entry with the binding that supplies its caption. The nib
 * factory fills the cell's outlets and awakeFromNib() checks them, so a binding belongs after
 * both; it can be applied again to change the caption.
 */
#pragma once

#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "ui/accessibility/Accessible.h"
#include "ui/binding/ICellBinding.h"
#include "ui/cells/home/AddListCellViewModel.h"

#include <QPointer>

// The add-list entry in the row layout: a plus and a caption, both muted.
class AddListRowCell : public kit::CollectionViewCell, public Accessible {
    Q_OBJECT
public:
    explicit AddListRowCell(QWidget *parent = nullptr) : kit::CollectionViewCell(parent) {}

    // These pointers do not own the views and turn null when a view is deleted.
    QPointer<kit::ImageView> plusImageView;
    QPointer<kit::Label> titleLabel;

    void awakeFromNib() override;

    AccessibleMirror accessibleMirror() const override
    {
        return {"AddListRowCell",
                {{"plusImageView", plusImageView},
                 {"titleLabel", titleLabel}}};
    }

    static void registerNib();
};

// Keeps the view model by value. The default one has no title, so binding it leaves the caption
// empty.
class AddListRowCellBinding : public ICellBinding<AddListRowCell> {
public:
    explicit AddListRowCellBinding(AddListCellViewModel viewModel = {}) : viewModel(std::move(viewModel)) {}

    AddListCellViewModel viewModel;

    void bind(AddListRowCell &cell) const override;
};
