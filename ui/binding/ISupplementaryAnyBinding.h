#pragma once

#include "platform/kit/views/ViewClass.h"

#include <QString>
#include <QWidget>

// A collection-view supplementary binding with its view type erased. The class-level
// members are the static supplementaryAnyType() and elementKind() of each binding type.
class ISupplementaryAnyBinding {
public:
    virtual ~ISupplementaryAnyBinding() = default;
    virtual kit::ViewClass dynamicSupplementaryAnyType() const = 0;
    virtual QString dynamicElementKind() const = 0;
    virtual void bindAny(QWidget *supplementary) const = 0;
};
