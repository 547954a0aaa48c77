/*
 * Turns the sort types and the current choice into table sections and hands them to the view. Both
 * sections are rebuilt from the arguments on each call, so nothing is remembered in between.
 */
#include "modules/settings/sort/SortPresenter.h"

#include "store/model/SortModel.h"

std::vector<ISortViewController::SortGroup> SortPresenter::makeGroups(const std::vector<SortType> &sortTypes, SortType sortType, bool ascending)
{
    ISortViewController::SortGroup types{ISortViewController::Section::sort, {}};
    for (const SortType type : sortTypes)
        types.items.emplace_back(SortViewModel(TitleCheckCellViewModel{title(type), type == sortType}));
    ISortViewController::SortGroup directions{ISortViewController::Section::ascending, {}};
    // For the manual order the direction section stays in the result with no rows, so the table
    // has two sections either way.
    if (sortType != SortType::manual) {
        // One radio is on at a time: with ascending false the first row gets false and the second
        // true. A missing title becomes empty text.
        directions.items.emplace_back(SortViewModel(RadioCellViewModel{SortModel{sortType, true}.title().value_or(QString()), ascending}));
        directions.items.emplace_back(SortViewModel(RadioCellViewModel{SortModel{sortType, false}.title().value_or(QString()), !ascending}));
    }
    return {types, directions};
}

void SortPresenter::presentData(const std::vector<SortType> &sortTypes, SortType sortType, bool ascending)
{
    if (auto v = view.lock())
        v->displayData(makeGroups(sortTypes, sortType, ascending));
}
