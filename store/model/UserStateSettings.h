#pragma once

#include "store/model/ListSettingsType.h"

#include <QUuid>

#include <optional>

// The list screen to reopen at start: a built-in view, or a user list by id.
struct UserStateSettings {
    std::optional<QUuid> listId;
    ListSettingsType listSettingsType = ListSettingsType::today;

    friend bool operator==(const UserStateSettings &, const UserStateSettings &) = default;
};
