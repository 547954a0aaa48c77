/*
 * Gathers the nib registrations of the home screen's row, grid, add-list and empty cells, and of
 * its search view, behind one call.
 */
#include "ui/cells/home/HomeCellNibs.h"

#include "ui/cells/home/AddListGridCell.h"
#include "ui/cells/home/AddListRowCell.h"
#include "ui/cells/home/EmptyCell.h"
#include "ui/cells/home/HomeGridCell.h"
#include "ui/cells/home/HomeRowCell.h"
#include "ui/cells/home/SearchView.h"

void registerHomeCellNibs()
{
    HomeRowCell::registerNib();
    HomeGridCell::registerNib();
    AddListRowCell::registerNib();
    AddListGridCell::registerNib();
    EmptyCell::registerNib();
    SearchView::registerNib();
}
