/*
 * Shows the sort choices as a table and passes taps to the interactor. Loading the view builds the
 * bar and the table and then asks for the data, which comes back through displayData. That
 * replaces the stored groups, and the table's questions are answered from them alone. A tap
 * doesn't alter the groups here; a new check mark appears with the next displayData.
 */
#include "modules/settings/sort/SortViewController.h"

#include "modules/common/screens/ScreenSkeleton.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/presentation/NavigationController.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/cells/picker/TitleCheckCell.h"
#include "ui/cells/picker/TitleCheckCellBinding.h"
#include "ui/cells/settings/RadioCell.h"

SortViewController::~SortViewController()
{
    foundation::print(QStringLiteral("deinit SortViewController"));
}

void SortViewController::viewDidLoad()
{
    auto *bar = ScreenSkeleton::installNavigationBar(*navigationBarContainerView);
    ScreenSkeleton::onTap(*bar->rightButton, *this, &SortViewController::close);
    ScreenSkeleton::onTap(*bar->leftButton, *this, &SortViewController::pop);
    bar->leftButton->setHidden(false);
    bar->titleLabel->setText(foundation::localized(QStringLiteral("kListSettingsSort")));
    navigationBarView = bar;

    // Both kinds of cell are bound before the data is asked for, because displayData reloads the
    // table and cellForRowAt then needs either kind.
    setUpTable({cellBindingType<TitleCheckCellBinding>(), cellBindingType<RadioCellBinding>()});
    interactor->loadData();
}

void SortViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    interactor->trackScreenShown(QStringLiteral("SortViewController"));
}

void SortViewController::displayData(std::vector<SortGroup> newGroups)
{
    // Stored before the reload, since the reload reads them. Without a table the groups are simply
    // kept.
    groups = std::move(newGroups);
    if (tableView)
        tableView->reloadData();
}

void SortViewController::close()
{
    dismiss(true);
}

void SortViewController::pop()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

int SortViewController::numberOfSections(kit::TableView &)
{
    return int(groups.size());
}

int SortViewController::numberOfRowsInSection(kit::TableView &, int section)
{
    // A section outside the groups has no rows, so a table asking before the first displayData
    // gets 0.
    return section >= 0 && section < int(groups.size()) ? int(groups[size_t(section)].items.size()) : 0;
}

kit::TableViewCell *SortViewController::cellForRowAt(kit::TableView &table, const kit::IndexPath &indexPath)
{
    const SortViewModel &row = groups[size_t(indexPath.section)].items[size_t(indexPath.row)].data;
    // The variant has two alternatives, so once this test fails the std::get below can't throw.
    if (const auto *type = std::get_if<TitleCheckCellViewModel>(&row))
        return dequeueReusableCell(table, TitleCheckCellBinding(*type), indexPath);
    return dequeueReusableCell(table, RadioCellBinding(std::get<RadioCellViewModel>(row)), indexPath);
}

void SortViewController::didSelectRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= int(groups.size()))
        return;
    // The section is told by its tag and not by its position, so reordering the groups wouldn't
    // mix up types and directions.
    if (groups[size_t(indexPath.section)].section == Section::sort)
        interactor->selectSortType(indexPath.row);
    else
        interactor->selectOrder(indexPath.row);
}
