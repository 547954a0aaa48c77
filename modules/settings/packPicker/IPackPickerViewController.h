#pragma once

#include "ui/binding/Group.h"
#include "ui/cells/listsettings/TitleSubtitleCellViewModel.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

template <class Kind>
class IPackPickerViewController {
public:
    enum class Section { title, items };
    // A pack's item: the view model its cell binding fills the cell from.
    using Item = decltype(Kind::Binding::viewModel);
    // One item of the screen: a pack's title or one of its items.
    using ViewModel = std::variant<TitleSubtitleCellViewModel, Item>;
    using Group = ::Group<Section, ViewModel>;

    virtual ~IPackPickerViewController() = default;
    // `current` is what the chosen item stands for, the pack to scroll to once.
    virtual void displayData(std::vector<Group> groups, const std::optional<QString> &current) = 0;
};
