#pragma once

#include "modules/settings/listSettings/ListSettingsDTO.h"
#include "ui/binding/Group.h"

#include <vector>

class IListSettingsViewController {
public:
    enum class Section : int { textEdit = 0, title = 1, colors = 2, icons = 3, switcher = 4, sort = 5 };
    using ListSettingsGroup = Group<Section, ListSettingsViewModel>;

    virtual ~IListSettingsViewController() = default;
    virtual void displayData(std::vector<ListSettingsGroup> groups) = 0;
    virtual void displayPrepareOpenMore(const ListSettingsDTO::PrepareOpenMore::ViewModel &viewModel) = 0;
    virtual void displayRemoveList() = 0;
};
