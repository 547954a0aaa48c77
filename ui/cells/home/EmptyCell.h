/*
 * Pairs a blank collection cell with a binding that leaves it untouched, so an empty entry can go
 * through the same binding interface as the others.
 */
#pragma once

#include "platform/kit/lists/CollectionViewCell.h"
#include "ui/accessibility/Accessible.h"
#include "ui/binding/ICellBinding.h"
#include "ui/cells/home/EmptyCellViewModel.h"

// A collection cell without content.
class EmptyCell : public kit::CollectionViewCell, public Accessible {
    Q_OBJECT
public:
    explicit EmptyCell(QWidget *parent = nullptr) : kit::CollectionViewCell(parent) {}

    // The list is empty because the cell has no outlets to report.
    AccessibleMirror accessibleMirror() const override { return {"EmptyCell", {}}; }

    static void registerNib();
};

class EmptyCellBinding : public ICellBinding<EmptyCell> {
public:
    explicit EmptyCellBinding(EmptyCellViewModel viewModel = {}) : viewModel(viewModel) {}

    EmptyCellViewModel viewModel;

    // There is nothing to write and nothing to clear, even when the cell is reused.
    void bind(EmptyCell &) const override {}
};
