#include "modules/settings/icons/IconsViewController.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/Strings.h"
#include "ui/binding/CollectionViewBindings.h"
#include "ui/cells/listsettings/TitleSubtitleCell.h"
#include "ui/cells/listsettings/TitleSubtitleCellBinding.h"
#include "ui/cells/picker/IconCell.h"
#include "ui/cells/picker/IconCellBinding.h"

IconsViewController::~IconsViewController()
{
    foundation::print(QStringLiteral("deinit IconsViewController"));
}

void IconsViewController::viewDidLoad()
{
    setUpScreen(foundation::localized(QStringLiteral("kListSettingsIcons")),
                {cellBindingType<IconCellBinding>(), cellBindingType<TitleSubtitleCellBinding>()});
    if (moduleInput)
        watchTarget(moduleInput->listId, moduleInput->listSettingsType);
    interactor->loadData();
}

void IconsViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    interactor->trackScreenShown(QStringLiteral("IconsViewController"));
    collectionView->flashScrollIndicators();
}

void IconsViewController::controllerDidChangeContent(objectstore::FetchedResultsController &)
{
    interactor->loadData();
}

void IconsViewController::displayData(std::vector<IconsGroup> newGroups, const std::optional<QString> &currentIcon)
{
    groups = std::move(newGroups);
    if (collectionView)
        collectionView->reloadData();
    scrollToSelectedItem(groups, currentIcon);
}

void IconsViewController::scrollToSelectedItem(const std::vector<IconsGroup> &shown, const std::optional<QString> &currentIcon)
{
    std::optional<int> section;
    if (currentIcon)
        section = sectionWhere(shown, [&](const IconsViewModel &item) {
            const auto *icon = std::get_if<IconCellViewModel>(&item);
            return icon && icon->icon == currentIcon;
        });
    scrollOnceToSection(section);
}

int IconsViewController::numberOfSections(kit::CollectionView &)
{
    return int(groups.size());
}

int IconsViewController::numberOfItemsInSection(kit::CollectionView &, int section)
{
    return section >= 0 && section < int(groups.size()) ? int(groups[size_t(section)].items.size()) : 0;
}

kit::CollectionViewCell *IconsViewController::cellForItemAt(kit::CollectionView &collection, const kit::IndexPath &indexPath)
{
    const IconsViewModel &item = groups[size_t(indexPath.section)].items[size_t(indexPath.row)].data;
    if (const auto *icon = std::get_if<IconCellViewModel>(&item))
        return dequeueReusableCell(collection, IconCellBinding(*icon), indexPath);
    return dequeueReusableCell(collection, TitleSubtitleCellBinding(std::get<TitleSubtitleCellViewModel>(item)), indexPath);
}

std::optional<QSizeF> IconsViewController::sizeForItemAt(kit::CollectionView &collection, const kit::IndexPath &indexPath)
{
    const IconsViewModel &item = groups[size_t(indexPath.section)].items[size_t(indexPath.row)].data;
    if (std::holds_alternative<IconCellViewModel>(item))
        return packItemSize(itemsPerPack(groups));
    return titleItemSize(collection, std::get<TitleSubtitleCellViewModel>(item));
}

std::optional<kit::EdgeInsets> IconsViewController::insetForSectionAt(kit::CollectionView &collection, int section)
{
    return packSectionInset(collection, isItemsSection(groups, section), itemsPerPack(groups));
}

std::optional<double> IconsViewController::minimumInteritemSpacingForSectionAt(kit::CollectionView &, int section)
{
    return isItemsSection(groups, section) ? 16 : 0;
}

bool IconsViewController::shouldHighlightItemAt(kit::CollectionView &, const kit::IndexPath &indexPath)
{
    return isItemsSection(groups, indexPath.section);
}

void IconsViewController::didSelectItemAt(kit::CollectionView &, const kit::IndexPath &indexPath)
{
    const auto *item = payloadAt(groups, indexPath);
    if (const auto *icon = item ? std::get_if<IconCellViewModel>(item) : nullptr; icon && icon->icon)
        interactor->selectIcon(*icon->icon);
}
