#pragma once

#include "ui/binding/ICellAnyBinding.h"
#include "ui/binding/ISupplementaryAnyBinding.h"

#include <QString>

#include <type_traits>

// A binding type handed to registration without a binding value: what its class-level
// members answer.
struct CellBindingType {
    kit::ViewClass cellAnyType;
};

struct SupplementaryBindingType {
    kit::ViewClass supplementaryAnyType;
    QString elementKind;
};

template <typename Binding>
CellBindingType cellBindingType()
{
    static_assert(std::is_base_of_v<ICellAnyBinding, Binding>, "a cell binding type");
    return {Binding::cellAnyType()};
}

template <typename Binding>
SupplementaryBindingType supplementaryBindingType()
{
    static_assert(std::is_base_of_v<ISupplementaryAnyBinding, Binding>, "a supplementary binding type");
    return {Binding::supplementaryAnyType(), Binding::elementKind()};
}

// The reuse identifier and nib name of a bound view: its class's unqualified name.
inline QString reuseIdentifier(const kit::ViewClass &viewClass)
{
    return viewClass.name();
}
