#pragma once

#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "store/model/HomeCellViewModel.h"
#include "ui/accessibility/Accessible.h"
#include "ui/binding/ICellBinding.h"
#include "ui/cells/home/BackdropCollectionViewCell.h"

#include <QPointer>

// A home entry in the grid layout: a raised tile with the icon at the top, then the name
// (up to two lines) and the count text.
class HomeGridCell : public BackdropCollectionViewCell, public Accessible {
    Q_OBJECT
public:
    explicit HomeGridCell(QWidget *parent = nullptr) : BackdropCollectionViewCell(parent) {}

    QPointer<kit::View> containerView;
    QPointer<kit::ImageView> imageView;
    QPointer<kit::Label> titleLabel;
    QPointer<kit::Label> tasksLabel;
    // The container's four edges inside the cell; each constant is the inset on its side.
    kit::LayoutConstraintPtr containerViewTopConstraint;
    kit::LayoutConstraintPtr containerViewLeadingConstraint;
    kit::LayoutConstraintPtr containerViewBottomConstraint;
    kit::LayoutConstraintPtr containerViewTrailingConstraint;

    void awakeFromNib() override;

    AccessibleMirror accessibleMirror() const override
    {
        return {"HomeGridCell",
                {{"containerView", containerView},
                 {"imageView", imageView},
                 {"titleLabel", titleLabel},
                 {"tasksLabel", tasksLabel}}};
    }

    static void registerNib();
};

class HomeGridCellBinding : public ICellBinding<HomeGridCell> {
public:
    explicit HomeGridCellBinding(HomeCellViewModel viewModel = {}) : viewModel(std::move(viewModel)) {}

    HomeCellViewModel viewModel;

    void bind(HomeGridCell &cell) const override;
};
