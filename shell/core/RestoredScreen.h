#pragma once

// The restored-screen value comes from the store's domain values; until they are in the tree
// the same shape stands here.
#if __has_include("store/UserStateSettings.h")
#include "store/UserStateSettings.h"
#else
#include <QUuid>
#include <cstdint>
#include <optional>

enum class ListSettingsType : std::int16_t {
    today = 0,
    inbox = 1,
    plain = 2,
};

struct UserStateSettings {
    std::optional<QUuid> listId;
    ListSettingsType listSettingsType = ListSettingsType::today;

    friend bool operator==(const UserStateSettings &, const UserStateSettings &) = default;
};
#endif
