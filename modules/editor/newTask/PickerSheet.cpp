/*
 * Builds the frame of a picker sheet and dresses it in steps. make comes first, since it creates
 * the container that installNavigationBar fills and sets the background that styleTable copies.
 * followScrolling is then called on each scroll and keeps no state of its own.
 */
#include "modules/editor/newTask/PickerSheet.h"

#include "platform/foundation/Strings.h"
#include "platform/kit/views/AccessibleView.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

#include <QVBoxLayout>

namespace pickersheet {

Parts make(QSize size, bool withTable)
{
    Parts parts;
    // The root has no parent, so the caller takes it over; the views below are its children and
    // are destroyed with it.
    parts.root = new kit::View;
    parts.root->setBackgroundColor(uistyle::asset(QStringLiteral("windowColor")));
    auto *column = new QVBoxLayout(parts.root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    parts.navigationBarContainerView = new kit::View(parts.root);
    parts.navigationBarContainerView->setMinimumHeight(56);
    parts.root->addSubview(parts.navigationBarContainerView);
    column->addWidget(parts.navigationBarContainerView);
    if (withTable) {
        parts.tableView = new kit::TableView(kit::TableView::Style::plain, parts.root);
        parts.root->addSubview(parts.tableView);
        // Only the table has a stretch factor, so it takes the spare height. If the bar needs no
        // more than its minimum of 56, a sheet 400 high leaves 344 for the table.
        column->addWidget(parts.tableView, 1);
    }
    parts.root->resize(size);
    return parts;
}

void roundTopCorners(kit::View &view)
{
    if (uistyle::isTablet())
        return;
    view.setCornerRadius(24);
    view.setCornerCurve(kit::CornerCurve::continuous);
    view.setMaskedCorners(kit::CornerMask(kit::Corner::minXMinY) | kit::Corner::maxXMinY);
}

NavigationBarView *installNavigationBar(kit::View &container, const QString &titleKey, std::function<void()> close)
{
    auto *bar = kit::View::loadFromNib<NavigationBarView>();
    bar->titleLabel->setText(foundation::localized(titleKey));
    bar->rightButton->setHidden(!uistyle::isTablet());
    // An empty function is not attached, because calling one would throw.
    if (close)
        bar->rightButton->addTarget(std::move(close));
    // Pinned to the container's four sides.
    niblayout::host(&container, bar);
    // A new sheet is at its top, so the separator starts hidden until followScrolling shows it.
    if (bar->separatorView)
        bar->separatorView->setHidden(true);
    return bar;
}

void styleTable(kit::TableView &table, const kit::View &sheet, const QString &titleKey)
{
    // A screen reader names the list by its sheet.
    kit::AccessibleView::setName(&table, foundation::localized(titleKey));
    auto *footer = new kit::View;
    footer->resize(0, 0);   // an empty footer: no separators after the last row, no extra room
    table.setTableFooterView(footer);
    table.setSeparatorColor(uistyle::asset(QStringLiteral("separator")));
    // Copied once, so a later change to the sheet's background does not reach the table.
    table.setBackgroundColor(sheet.backgroundColor());
}

void followScrolling(NavigationBarView *bar, const kit::ScrollView &scrollView)
{
    // An offset of 0, or a negative one from pulling past the top, hides the line; an offset of 1
    // shows it.
    if (bar && bar->separatorView)
        bar->separatorView->setHidden(scrollView.contentOffset().y() <= 0);
}

}  // namespace pickersheet
