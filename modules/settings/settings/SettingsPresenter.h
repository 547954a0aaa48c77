/*
 * Holds the presenter that feeds the settings screen. Building the rows is static and needs no
 * screen, so it can be called alone.
 */
#pragma once

#include "modules/settings/settings/ISettingsPresenter.h"
#include "modules/settings/settings/ISettingsViewController.h"

#include <memory>

// Builds the nine rows.
class SettingsPresenter final : public ISettingsPresenter {
public:
    explicit SettingsPresenter(std::weak_ptr<ISettingsViewController> view) : view(std::move(view)) {}

    void presentData() override;

    static std::vector<ISettingsViewController::SettingsGroup> makeGroups();

    // Weak, because the screen owns this presenter through its interactor.
    std::weak_ptr<ISettingsViewController> view;
};
