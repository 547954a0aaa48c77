/*
 * Turns the layouts into titled rows, one of them checked, and passes them to the view. Loading
 * and choosing build the same rows but call different view methods, because a choice also ends the
 * panel.
 */
#include "modules/home/homeViewSelection/HomeViewSelectionPresenter.h"

std::vector<TitleCheckCellViewModel> HomeViewSelectionPresenter::makeViewModels(const std::vector<HomeViewType> &all, HomeViewType checked)
{
    std::vector<TitleCheckCellViewModel> out;
    // The order of `all` is kept, because the tapped row is later used as an index into the same
    // list.
    for (const HomeViewType type : all)
        out.push_back(TitleCheckCellViewModel{title(type), rawValue(type) == rawValue(checked)});
    return out;
}

void HomeViewSelectionPresenter::presentViewTypes(const std::vector<HomeViewType> &all, HomeViewType stored)
{
    // When the view is already gone, lock gives null and the rows are dropped without an error.
    if (auto v = view.lock())
        v->displayViewTypes(makeViewModels(all, stored));
}

void HomeViewSelectionPresenter::presentSelection(const std::vector<HomeViewType> &all, HomeViewType chosen)
{
    if (auto v = view.lock())
        v->displaySelection(makeViewModels(all, chosen));
}
