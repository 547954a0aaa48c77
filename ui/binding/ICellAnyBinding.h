#pragma once

#include "platform/kit/views/ViewClass.h"

#include <QWidget>

// A binding with its cell type erased: what registration and dequeuing work with. The
// class-level cell type is the static cellAnyType() of each concrete binding type;
// dynamicCellAnyType() answers it for a binding value whose type is not known.
class ICellAnyBinding {
public:
    virtual ~ICellAnyBinding() = default;
    virtual kit::ViewClass dynamicCellAnyType() const = 0;
    virtual void bindAny(QWidget *cell) const = 0;
};
