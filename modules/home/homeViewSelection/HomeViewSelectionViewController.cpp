/*
 * Shows the layouts as rows with a check and reacts to a tap. Loading runs from viewDidLoad to the
 * interactor and comes back through displayViewTypes; a tap runs through selectViewType and comes
 * back through displaySelection. The table takes its row count and its cells from viewModels, so
 * that vector is replaced before each reload.
 */
#include "modules/home/homeViewSelection/HomeViewSelectionViewController.h"

#include "modules/common/screens/ScreenSkeleton.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/presentation/NavigationController.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/cells/picker/TitleCheckCell.h"
#include "ui/cells/picker/TitleCheckCellBinding.h"

HomeViewSelectionViewController::~HomeViewSelectionViewController()
{
    foundation::print(QStringLiteral("deinit HomeViewSelectionViewController"));
}

void HomeViewSelectionViewController::loadView()
{
    TableScreenViewController::loadView();
    view()->resize(420, 220);
}

void HomeViewSelectionViewController::viewDidLoad()
{
    // Everything but a tablet gets the corner radius of 24, and the mask limits it to the two top
    // corners.
    if (kit::Device::current().userInterfaceIdiom() != kit::UserInterfaceIdiom::pad) {
        view()->setCornerRadius(24);
        view()->setCornerCurve(kit::CornerCurve::continuous);
        view()->setMaskedCorners(kit::CornerMask(kit::Corner::minXMinY) | kit::Corner::maxXMinY);
    }
    auto *bar = ScreenSkeleton::installNavigationBar(*navigationBarContainerView);
    ScreenSkeleton::onTap(*bar->rightButton, *this, &HomeViewSelectionViewController::close);
    // Shown only inside a navigation stack; presented on its own there is nothing to go back to.
    ScreenSkeleton::onTap(*bar->leftButton, *this, &HomeViewSelectionViewController::pop);
    bar->leftButton->setHidden(!navigationController());
    bar->titleLabel->setText(foundation::localized(QStringLiteral("kSettingsHomeViewType")));
    navigationBarView = bar;

    // The cell type is bound before loadData, because that call returns through displayViewTypes
    // at once and reloads the table, whose cells are dequeued through this binding.
    setUpTable({cellBindingType<TitleCheckCellBinding>()});

    interactor->loadData();
}

void HomeViewSelectionViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    interactor->trackScreenShown(QStringLiteral("HomeViewSelectionViewController"));
}

void HomeViewSelectionViewController::displayViewTypes(std::vector<TitleCheckCellViewModel> models)
{
    viewModels = std::move(models);
    // Without a table the rows are still kept, and the data source methods serve them once a table
    // asks.
    if (tableView)
        tableView->reloadData();
}

void HomeViewSelectionViewController::displaySelection(std::vector<TitleCheckCellViewModel> models)
{
    viewModels = std::move(models);
    if (tableView)
        tableView->reloadData();
    // The opener is told before the panel is dismissed, and by then the new layout is stored. If
    // the opener is gone, the panel closes all the same.
    if (auto d = delegate.lock())
        d->homeViewTypeDidChange();
    dismiss(true);
}

// Leaves the layout as it is and does not tell the delegate; only a tap on a row does that.
void HomeViewSelectionViewController::close()
{
    dismiss(true);
}

void HomeViewSelectionViewController::pop()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

int HomeViewSelectionViewController::numberOfRowsInSection(kit::TableView &, int)
{
    return int(viewModels.size());
}

kit::TableViewCell *HomeViewSelectionViewController::cellForRowAt(kit::TableView &table, const kit::IndexPath &indexPath)
{
    // The row is not checked, so it has to lie within the count last given by
    // numberOfRowsInSection.
    return dequeueReusableCell(table, TitleCheckCellBinding(viewModels[size_t(indexPath.row)]), indexPath);
}

void HomeViewSelectionViewController::didSelectRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    // A tap on the row already checked goes the same way: the layout is stored again, the opener
    // is told and the panel closes.
    interactor->selectViewType(indexPath.row);
}
