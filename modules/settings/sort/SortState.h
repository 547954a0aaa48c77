#pragma once

#include "store/model/ListSettingsType.h"
#include "store/model/SortType.h"

#include <QUuid>

#include <optional>

// What the sort screen edits and shows; the choice is absent until loaded.
class SortState {
public:
    SortState(std::optional<QUuid> listId, ListSettingsType listSettingsType) : listId(listId), listSettingsType(listSettingsType) {}

    std::optional<QUuid> listId;
    ListSettingsType listSettingsType;
    std::optional<SortType> sortType;
    std::optional<bool> ascending;
};
