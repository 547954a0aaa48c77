#pragma once

#include "store/HomeCellViewModel.h"
#include "store/HomeViewType.h"

class List;

// The home entry of a user list in the given layout.
HomeCellViewModel homeListCellViewModel(const List &list, HomeViewType homeViewType);
