#pragma once

#include "ui/binding/ISupplementaryAnyBinding.h"

// The typed binding of a supplementary view. `Self` is the concrete binding, which
// writes bind() and a static elementKind(); the rest comes with the template.
template <typename Self, typename Supplementary>
class ISupplementaryBinding : public ISupplementaryAnyBinding {
public:
    using SupplementaryType = Supplementary;

    static kit::ViewClass supplementaryAnyType() { return kit::ViewClass::of<Supplementary>(); }
    kit::ViewClass dynamicSupplementaryAnyType() const final { return supplementaryAnyType(); }
    QString dynamicElementKind() const final { return Self::elementKind(); }

    void bindAny(QWidget *supplementary) const final
    {
        if (auto *typed = dynamic_cast<Supplementary *>(supplementary))
            bind(*typed);
    }

    virtual void bind(Supplementary &supplementary) const = 0;
};
