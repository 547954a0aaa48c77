#include "modules/settings/colors/ColorsViewController.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/Strings.h"
#include "ui/binding/CollectionViewBindings.h"
#include "ui/cells/listsettings/TitleSubtitleCell.h"
#include "ui/cells/listsettings/TitleSubtitleCellBinding.h"
#include "ui/cells/picker/CircleCell.h"
#include "ui/cells/picker/CircleCellBinding.h"

ColorsViewController::~ColorsViewController()
{
    foundation::print(QStringLiteral("deinit ColorsViewController"));
}

void ColorsViewController::viewDidLoad()
{
    setUpScreen(foundation::localized(QStringLiteral("kListSettingsColors")),
                {cellBindingType<CircleCellBinding>(), cellBindingType<TitleSubtitleCellBinding>()});
    if (moduleInput)
        watchTarget(moduleInput->listId, moduleInput->listSettingsType);
    interactor->loadData();
}

void ColorsViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    interactor->trackScreenShown(QStringLiteral("ColorsViewController"));
    collectionView->flashScrollIndicators();
}

void ColorsViewController::controllerDidChangeContent(objectstore::FetchedResultsController &)
{
    interactor->loadData();
}

void ColorsViewController::displayData(std::vector<ColorsGroup> newGroups, const std::optional<QString> &currentColor)
{
    groups = std::move(newGroups);
    if (collectionView)
        collectionView->reloadData();
    scrollToSelectedItem(groups, currentColor);
}

void ColorsViewController::scrollToSelectedItem(const std::vector<ColorsGroup> &shown, const std::optional<QString> &currentColor)
{
    std::optional<int> section;
    if (currentColor)
        section = sectionWhere(shown, [&](const ColorsViewModel &item) {
            const auto *swatch = std::get_if<CircleCellViewModel>(&item);
            return swatch && swatch->color == currentColor;
        });
    scrollOnceToSection(section);
}

int ColorsViewController::numberOfSections(kit::CollectionView &)
{
    return int(groups.size());
}

int ColorsViewController::numberOfItemsInSection(kit::CollectionView &, int section)
{
    return section >= 0 && section < int(groups.size()) ? int(groups[size_t(section)].items.size()) : 0;
}

kit::CollectionViewCell *ColorsViewController::cellForItemAt(kit::CollectionView &collection, const kit::IndexPath &indexPath)
{
    const ColorsViewModel &item = groups[size_t(indexPath.section)].items[size_t(indexPath.row)].data;
    if (const auto *swatch = std::get_if<CircleCellViewModel>(&item))
        return dequeueReusableCell(collection, CircleCellBinding(*swatch), indexPath);
    return dequeueReusableCell(collection, TitleSubtitleCellBinding(std::get<TitleSubtitleCellViewModel>(item)), indexPath);
}

std::optional<QSizeF> ColorsViewController::sizeForItemAt(kit::CollectionView &collection, const kit::IndexPath &indexPath)
{
    const ColorsViewModel &item = groups[size_t(indexPath.section)].items[size_t(indexPath.row)].data;
    if (std::holds_alternative<CircleCellViewModel>(item))
        return packItemSize(itemsPerPack(groups));
    return titleItemSize(collection, std::get<TitleSubtitleCellViewModel>(item));
}

std::optional<kit::EdgeInsets> ColorsViewController::insetForSectionAt(kit::CollectionView &collection, int section)
{
    return packSectionInset(collection, isItemsSection(groups, section), itemsPerPack(groups));
}

std::optional<double> ColorsViewController::minimumInteritemSpacingForSectionAt(kit::CollectionView &, int section)
{
    return isItemsSection(groups, section) ? 16 : 0;
}

bool ColorsViewController::shouldHighlightItemAt(kit::CollectionView &, const kit::IndexPath &indexPath)
{
    return isItemsSection(groups, indexPath.section);
}

void ColorsViewController::didSelectItemAt(kit::CollectionView &, const kit::IndexPath &indexPath)
{
    const auto *item = payloadAt(groups, indexPath);
    if (const auto *swatch = item ? std::get_if<CircleCellViewModel>(item) : nullptr; swatch && swatch->color)
        interactor->selectColor(*swatch->color);
}
