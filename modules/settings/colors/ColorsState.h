#pragma once

#include "store/model/ListSettingsType.h"

#include <QUuid>

#include <optional>

// Which list or view the colour screen writes to.
class ColorsState {
public:
    ColorsState(std::optional<QUuid> listId, ListSettingsType listSettingsType) : listId(listId), listSettingsType(listSettingsType) {}

    std::optional<QUuid> listId;
    ListSettingsType listSettingsType;
};
