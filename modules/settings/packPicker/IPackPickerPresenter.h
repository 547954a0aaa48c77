/*
 * Takes a selection and the packs, typed per Kind, for display.
 */
#pragma once

template <class Kind>
class IPackPickerPresenter {
public:
    virtual ~IPackPickerPresenter() = default;
    virtual void presentData(const typename Kind::Selection &selection, const typename Kind::Catalogue::Packs &packs) = 0;
};
