#pragma once

#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "store/model/HomeCellViewModel.h"
#include "ui/accessibility/Accessible.h"
#include "ui/binding/ICellBinding.h"
#include "ui/cells/home/BackdropCollectionViewCell.h"

#include <QPointer>

// A home entry in the row layout: icon, name and, in a badge, the number of open tasks.
// The content view's layout gives the row its fitting height, so the home screen can
// size its rows from one cell loaded on its own.
class HomeRowCell : public BackdropCollectionViewCell, public Accessible {
    Q_OBJECT
public:
    explicit HomeRowCell(QWidget *parent = nullptr) : BackdropCollectionViewCell(parent) {}

    QPointer<kit::ImageView> imageView;
    QPointer<kit::Label> titleLabel;
    QPointer<kit::View> tasksContainerView;
    QPointer<kit::Label> tasksLabel;

    void awakeFromNib() override;
    void prepareForReuse() override;

    AccessibleMirror accessibleMirror() const override
    {
        return {"HomeRowCell",
                {{"imageView", imageView},
                 {"titleLabel", titleLabel},
                 {"tasksContainerView", tasksContainerView},
                 {"tasksLabel", tasksLabel}}};
    }

    static void registerNib();
};

class HomeRowCellBinding : public ICellBinding<HomeRowCell> {
public:
    explicit HomeRowCellBinding(HomeCellViewModel viewModel = {}) : viewModel(std::move(viewModel)) {}

    HomeCellViewModel viewModel;

    void bind(HomeRowCell &cell) const override;
};
