/*
 * Ties the separator view to the section footer kind; bind() is empty because the view shows no
 * data.
 */
#pragma once

#include "platform/kit/lists/CollectionView.h"
#include "ui/binding/ISupplementaryBinding.h"
#include "ui/cells/picker/SeparatorView.h"

struct SeparatorViewBinding : ISupplementaryBinding<SeparatorViewBinding, SeparatorView> {
    static QString elementKind() { return kit::CollectionView::elementKindSectionFooter; }
    void bind(SeparatorView &) const override {}
};
