#pragma once

#include "modules/settings/listSettings/ListSettingsDTO.h"
#include "ui/binding/Group.h"

#include <array>
#include <vector>

class IListSettingsViewController {
public:
    // The kinds of groups of the sheet; a group's kind decides its layout. Reached from the screen
    // as ListSettingsViewController::ListSettingsSection::Section.
    struct ListSettingsSection {
        enum class Section : int { textEdit = 0, title = 1, colors = 2, icons = 3, switcher = 4, sort = 5 };
        static constexpr std::array<Section, 6> allCases{Section::textEdit, Section::title, Section::colors,
                                                         Section::icons,    Section::switcher, Section::sort};
    };
    using ListSettingsGroup = Group<ListSettingsSection::Section, ListSettingsViewModel>;

    virtual ~IListSettingsViewController() = default;
    virtual void displayData(std::vector<ListSettingsGroup> groups) = 0;
    virtual void displayPrepareOpenMore(const ListSettingsDTO::PrepareOpenMore::ViewModel &viewModel) = 0;
    virtual void displayRemoveList() = 0;
};
