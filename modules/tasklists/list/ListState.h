#pragma once

#include "store/model/ListSettingsType.h"

#include <QUuid>

#include <optional>

// What the interactor of a list screen remembers; shared by reference.
struct ListState {
    std::optional<QUuid> listId;   // none on the Inbox
    ListSettingsType listSettingsType = ListSettingsType::plain;
    // The task whose tick the undo banner offers to take back; set by ticks only.
    std::optional<QUuid> taskIdForUndo;
};
