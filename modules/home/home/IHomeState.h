/*
 * Gives read access to the user state, which may be absent; the returned reference must not
 * outlive the state object.
 */
#pragma once

#include "store/model/UserStateSettings.h"

#include <optional>

class IHomeState {
public:
    virtual ~IHomeState() = default;
    virtual const std::optional<UserStateSettings> &userStateSettings() const = 0;
};
