#pragma once

#include "platform/kit/views/StackView.h"
#include "platform/kit/lists/TableViewCell.h"
#include "ui/accessibility/Accessible.h"
#include "ui/binding/ICellBinding.h"
#include "ui/cells/settings/ThemeCellDelegate.h"
#include "ui/cells/settings/ThemeCellViewModel.h"

#include <QPointer>

#include <memory>

// The theme chooser: a row of theme tiles, bound again in place. While disabled the
// row is dimmed and takes no taps. The tiles are one radio group: one Tab stop (the chosen
// tile, else the first), the arrows move to the tile beside and choose it.
class ThemeCell : public kit::TableViewCell, public Accessible {
    Q_OBJECT
public:
    explicit ThemeCell(QWidget *parent = nullptr) : kit::TableViewCell(parent) {}

    QPointer<kit::StackView> stackView;

    void awakeFromNib() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

public:
    AccessibleMirror accessibleMirror() const override { return {"ThemeCell", {{"stackView", stackView}}}; }

    static void registerNib();
};

// The tiles, not the cell, hold the delegate: the binding hands it to each tile it builds.
class ThemeCellBinding : public ICellBinding<ThemeCell> {
public:
    explicit ThemeCellBinding(ThemeCellViewModel viewModel = {}, std::shared_ptr<ThemeCellDelegate> delegate = nullptr)
        : viewModel(std::move(viewModel)), delegate(std::move(delegate)) {}

    ThemeCellViewModel viewModel;
    std::shared_ptr<ThemeCellDelegate> delegate;

    void bind(ThemeCell &cell) const override;
};
