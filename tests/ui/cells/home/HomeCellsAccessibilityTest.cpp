/*
 * Checks the accessibility identifiers that home cells and the search header receive when loaded
 * from their nibs. The fixture switches identifiers on and registers the nibs before a test body
 * runs, since both must be in place when a view is loaded. Each view then goes through a shared
 * naming check, and two outlets are compared with names written out in full.
 */
#include "platform/kit/controls/SearchBar.h"
#include "ui/cells/home/AddListGridCell.h"
#include "ui/cells/home/AddListRowCell.h"
#include "ui/cells/home/EmptyCell.h"
#include "ui/cells/home/HomeCellNibs.h"
#include "ui/cells/home/HomeGridCell.h"
#include "ui/cells/home/HomeRowCell.h"
#include "ui/cells/home/SearchView.h"

#include "tests/ui/cells/support/CellTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class HomeCellIdentifiers : public ::testing::Test {
protected:
    void SetUp() override { registerHomeCellNibs(); }
    // As a member it is constructed before SetUp() and lasts until the test is over, which covers
    // every load.
    const celltest::ScopedIdentifiers identifiersOn;
};

using celltest::loader;

TEST_F(HomeCellIdentifiers, EveryCellAndOutletIsNamedAfterItsClassAndProperty)
{
    // Holds functions, not views, so nothing is loaded until the loop below calls load() under
    // that entry's trace.
    const std::pair<QString, std::function<std::unique_ptr<kit::View>()>> cells[] = {
        {"HomeRowCell", loader<HomeRowCell>()},         {"HomeGridCell", loader<HomeGridCell>()},
        {"AddListRowCell", loader<AddListRowCell>()},   {"AddListGridCell", loader<AddListGridCell>()},
        {"EmptyCell", loader<EmptyCell>()},             {"SearchView", loader<SearchView>()},
    };
    for (const auto &[name, load] : cells) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<kit::View> view = load();
        celltest::expectNamedAfterClassAndOutlets(*view, name);
        // Cells carry their class name; the header is a plain reusable view and carries none.
        EXPECT_EQ(view->accessibilityIdentifier(), dynamic_cast<kit::CollectionViewCell *>(view.get()) ? name : QString());
    }
    // Literal names pin down the Class.outlet pattern itself, independently of how the shared
    // helper works it out.
    std::unique_ptr<HomeRowCell> row(kit::View::loadFromNib<HomeRowCell>());
    EXPECT_EQ(row->tasksContainerView->accessibilityIdentifier(), QStringLiteral("HomeRowCell.tasksContainerView"));
    std::unique_ptr<SearchView> header(kit::View::loadFromNib<SearchView>());
    EXPECT_EQ(header->searchBar->accessibilityIdentifier(), QStringLiteral("SearchView.searchBar"));
}

}  // namespace
