#pragma once

#include "store/model/ListSettingsType.h"

#include <QUuid>

#include <optional>

// Which list or view a pack picker writes to.
class PackPickerState {
public:
    PackPickerState(std::optional<QUuid> listId, ListSettingsType listSettingsType)
        : listId(listId)
        , listSettingsType(listSettingsType)
    {}

    std::optional<QUuid> listId;
    ListSettingsType listSettingsType;
};
