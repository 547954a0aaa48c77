#pragma once

#include "store/model/ListSettingsType.h"

#include <QUuid>

#include <optional>

// Which list or view the sheet edits; fixed when the module is built.
class ListSettingsState {
public:
    ListSettingsState(std::optional<QUuid> listId, ListSettingsType listSettingsType) : listId(listId), listSettingsType(listSettingsType) {}

    const std::optional<QUuid> listId;
    const ListSettingsType listSettingsType;
};
