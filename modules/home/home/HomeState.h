#pragma once

#include "modules/home/home/IHomeState.h"

// Copied from the module input at build time; never changed afterwards.
class HomeState : public IHomeState {
public:
    explicit HomeState(std::optional<UserStateSettings> userStateSettings) : userStateSettings_(std::move(userStateSettings)) {}

    const std::optional<UserStateSettings> &userStateSettings() const override { return userStateSettings_; }

private:
    std::optional<UserStateSettings> userStateSettings_;
};
