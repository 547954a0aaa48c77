#pragma once

#include "ui/binding/ICellAnyBinding.h"

// The typed binding of a table cell, table header-footer view or collection cell. A
// concrete binding writes only bind(); the erased operations come with the template.
template <typename Cell>
class ICellBinding : public ICellAnyBinding {
public:
    using CellType = Cell;

    static kit::ViewClass cellAnyType() { return kit::ViewClass::of<Cell>(); }
    kit::ViewClass dynamicCellAnyType() const final { return cellAnyType(); }

    // Fills `cell` when it is a Cell (or derived from one); any other view is left as it is.
    void bindAny(QWidget *cell) const final
    {
        if (auto *typed = dynamic_cast<Cell *>(cell))
            bind(*typed);
    }

    virtual void bind(Cell &cell) const = 0;
};
