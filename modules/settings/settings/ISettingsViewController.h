/*
 * What the presenter needs from the settings screen: one call that replaces the whole table
 * content with grouped rows.
 */
#pragma once

#include "modules/settings/settings/SettingsViewModel.h"
#include "ui/binding/Group.h"

#include <vector>

class ISettingsViewController {
public:
    /* There is a single section, so the section index of a row is 0. */
    enum class Section { about };
    using SettingsGroup = Group<Section, SettingsViewModel>;

    virtual ~ISettingsViewController() = default;
    virtual void displayData(std::vector<SettingsGroup> groups) = 0;
};
