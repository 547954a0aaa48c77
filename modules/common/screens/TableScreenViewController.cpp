/*
 * Builds the view of a table screen and later connects the table to the screen. loadView creates
 * the table inside the shared skeleton and keeps pointers to the table and the bar container;
 * setUpTable then needs that table and the loaded view. A bar whose title should name the list has
 * to be installed, with its title set, before setUpTable, because the text is read there once.
 */
#include "modules/common/screens/TableScreenViewController.h"

#include "modules/common/screens/ScreenSkeleton.h"
#include "platform/kit/views/AccessibleView.h"
#include "ui/views/UiStyle.h"

void TableScreenViewController::loadView()
{
    auto *table = new kit::TableView(kit::TableView::Style::plain);
    table->setObjectName(QStringLiteral("tableView"));
    const ScreenSkeleton skeleton = ScreenSkeleton::make(table);
    navigationBarContainerView = skeleton.navigationBarContainerView;
    tableView = table;
    setView(skeleton.root);
}

void TableScreenViewController::setUpTable(const std::vector<CellBindingType> &bindings)
{
    registerNibBindings(*tableView, bindings);
    // The screen must already be owned by a shared_ptr, or shared_from_this throws; setUpTable
    // therefore cannot run from a constructor.
    auto self = std::static_pointer_cast<TableScreenViewController>(shared_from_this());
    tableView->setDataSource(std::static_pointer_cast<kit::TableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<kit::TableViewDelegate>(self));
    tableView->setTableFooterView(ScreenSkeleton::emptyView());
    tableView->setSeparatorColor(uistyle::asset(QStringLiteral("separator")));
    tableView->setBackgroundColor(view()->backgroundColor());
    // A screen reader names the list by its screen.
    if (navigationBarView && navigationBarView->titleLabel)
        kit::AccessibleView::setName(tableView, navigationBarView->titleLabel->text());
}
