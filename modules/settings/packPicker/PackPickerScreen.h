/*
 * Joins the pack picker's layout base with one kind of item and serves the collection view from a
 * single vector of groups. Data arrives through displayData on the first load, after a store
 * change and after a write that was not saved. A tap only writes: the marks change when new groups
 * arrive. The interactor must be set before the view loads, because loading the view calls it
 * without a check.
 */
#pragma once

#include "modules/settings/packPicker/IPackPickerInteractor.h"
#include "modules/settings/packPicker/IPackPickerRouter.h"
#include "modules/settings/packPicker/IPackPickerViewController.h"
#include "modules/settings/packPicker/PackPickerModuleInput.h"
#include "modules/settings/packPicker/PackPickerViewController.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Strings.h"
#include "ui/binding/CollectionViewBindings.h"
#include "ui/cells/listsettings/TitleSubtitleCell.h"
#include "ui/cells/listsettings/TitleSubtitleCellBinding.h"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

// The screen of a pack picker over one kind of item: the packs as sections, each under its title
// row, the current item's pack scrolled to once, and a tap on an item handed to the interactor.
// `Kind` is described at PackPickerAssembly.
template <class Kind>
class PackPickerScreen final : public PackPickerViewController, public IPackPickerViewController<Kind> {
public:
    using Group = typename IPackPickerViewController<Kind>::Group;
    using Item = typename IPackPickerViewController<Kind>::Item;

    ~PackPickerScreen() override { foundation::print(QStringLiteral("deinit ") + Kind::names.screen); }

    std::shared_ptr<PackPickerModuleInput<Kind>> moduleInput;
    std::shared_ptr<IPackPickerInteractor> interactor;
    std::shared_ptr<IPackPickerRouter> router;
    std::vector<Group> groups;

    void displayData(std::vector<Group> newGroups, const std::optional<QString> &current) override
    {
        // The groups are replaced before the reload because the data source methods below read
        // them for their counts and cells.
        groups = std::move(newGroups);
        if (collectionView)
            collectionView->reloadData();
        scrollToSelectedItem(groups, current);
    }
    void scrollToSelectedItem(const std::vector<Group> &shown, const std::optional<QString> &current)
    {
        // Stays empty when nothing is chosen or no pack holds the choice. The call below is made
        // all the same and uses up the one scroll.
        std::optional<int> section;
        if (current)
            section = sectionWhere(shown, [&](const auto &item) {
                // Title rows hold the other variant type, so they give null here and cannot match.
                const auto *choice = std::get_if<Item>(&item);
                return choice && choice->*Kind::value == current;
            });
        scrollOnceToSection(section);
    }

    int numberOfSections(kit::CollectionView &) override { return int(groups.size()); }
    int numberOfItemsInSection(kit::CollectionView &, int section) override
    {
        // A section outside the groups counts as empty.
        return section >= 0 && section < int(groups.size()) ? int(groups[size_t(section)].items.size()) : 0;
    }
    kit::CollectionViewCell *cellForItemAt(kit::CollectionView &collection, const kit::IndexPath &indexPath) override
    {
        // Indexed without a range check: the path must come from the counts reported above for the
        // current groups.
        const auto &item = groups[size_t(indexPath.section)].items[size_t(indexPath.row)].data;
        if (const auto *choice = std::get_if<Item>(&item))
            return dequeueReusableCell(collection, typename Kind::Binding(*choice), indexPath);
        return dequeueReusableCell(collection, TitleSubtitleCellBinding(std::get<TitleSubtitleCellViewModel>(item)), indexPath);
    }
    std::optional<QSizeF> sizeForItemAt(kit::CollectionView &collection, const kit::IndexPath &indexPath) override
    {
        const auto &item = groups[size_t(indexPath.section)].items[size_t(indexPath.row)].data;
        // The count comes from the first pack, so items have one size throughout, even in a pack
        // of another length.
        if (std::holds_alternative<Item>(item))
            return packItemSize(itemsPerPack(groups));
        return titleItemSize(collection, std::get<TitleSubtitleCellViewModel>(item));
    }
    std::optional<double> minimumInteritemSpacingForSectionAt(kit::CollectionView &, int section) override
    {
        // The 16 between items is also part of the sums in itemWidth and packSectionInset; change
        // them together or a row no longer fits its width.
        return isItemsSection(groups, section) ? 16 : 0;
    }
    std::optional<kit::EdgeInsets> insetForSectionAt(kit::CollectionView &collection, int section) override
    {
        return packSectionInset(collection, isItemsSection(groups, section), itemsPerPack(groups));
    }
    // A pack's title is no choice: the arrows pass over it.
    bool shouldHighlightItemAt(kit::CollectionView &, const kit::IndexPath &indexPath) override
    {
        return isItemsSection(groups, indexPath.section);
    }
    void didSelectItemAt(kit::CollectionView &, const kit::IndexPath &indexPath) override
    {
        // A path past the content gives null, and a title or an item with no value is passed over
        // too, so only a real value reaches the interactor.
        const auto *item = payloadAt(groups, indexPath);
        if (const auto *choice = item ? std::get_if<Item>(item) : nullptr; choice && choice->*Kind::value)
            interactor->select(*(choice->*Kind::value));
    }
    // Closes the loop after a write: the settings are read again and all groups rebuilt, whatever
    // it was that changed.
    void controllerDidChangeContent(objectstore::FetchedResultsController &) override { interactor->loadData(); }

protected:
    void viewDidLoad() override
    {
        // Comes first because the cell bindings must be registered and the data source set before
        // loaded data asks for cells.
        setUpScreen(foundation::localized(Kind::names.titleKey),
                    {cellBindingType<typename Kind::Binding>(), cellBindingType<TitleSubtitleCellBinding>()});
        // Without an input nothing is watched, and the screen would not follow later changes.
        if (moduleInput)
            watchTarget(moduleInput->listId, moduleInput->listSettingsType);
        interactor->loadData();
    }
    void viewDidAppear(bool animated) override
    {
        kit::ViewController::viewDidAppear(animated);
        interactor->trackScreenShown(Kind::names.screen);
        collectionView->flashScrollIndicators();
    }
};
