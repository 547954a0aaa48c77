/*
 * Builds a list's home cell model; a list without undone tasks gets no count text.
 */
#include "modules/home/home/HomeListCellViewModel.h"

#include "modules/home/home/HomeCountText.h"
#include "store/model/List.h"

HomeCellViewModel homeListCellViewModel(const List &list, HomeViewType homeViewType)
{
    return HomeCellViewModel{list.color(), list.icon(), list.name(), homeCountText(list.undoneTasksCount(), homeViewType)};
}
