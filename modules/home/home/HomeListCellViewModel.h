#pragma once

#include "store/model/HomeCellViewModel.h"
#include "store/model/HomeViewType.h"

class List;

// The home entry of a user list in the given layout.
HomeCellViewModel homeListCellViewModel(const List &list, HomeViewType homeViewType);
