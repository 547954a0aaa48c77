#pragma once

#include "store/model/ListSettingsType.h"

#include <QUuid>

#include <optional>

// Which list or view the icon screen writes to.
class IconsState {
public:
    IconsState(std::optional<QUuid> listId, ListSettingsType listSettingsType) : listId(listId), listSettingsType(listSettingsType) {}

    std::optional<QUuid> listId;
    ListSettingsType listSettingsType;
};
