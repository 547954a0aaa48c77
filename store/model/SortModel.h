#pragma once

#include "store/model/SortType.h"

#include <QString>

#include <optional>

// A sort order with its direction. For `manual` the direction means nothing.
struct SortModel {
    SortType sortType = SortType::manual;
    bool ascending = true;

    // The one shared default: manual, ascending. List screens start from it.
    static const SortModel &defaultModel();

    // The key of the direction row ("kListSettingsSortTitleAscending"); nothing for `manual`.
    std::optional<QString> titleKey() const;
    std::optional<QString> title() const;

    friend bool operator==(const SortModel &, const SortModel &) = default;
};
