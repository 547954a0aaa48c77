/*
 * Draws the home screen's cells and search header on one page for light and one for dark, and
 * saves each page as a picture to be judged by eye. List rows go in a left column and grid tiles
 * in a right one, placed by hand with fixed frames. Every pass loads new views, binds those that
 * need content, adds them to the page and sets their frames. Styles and layout are brought up to
 * date last, just before saving.
 */
#include "platform/kit/application/SystemAppearance.h"
#include "ui/cells/home/AddListGridCell.h"
#include "ui/cells/home/AddListRowCell.h"
#include "ui/cells/home/EmptyCell.h"
#include "ui/cells/home/HomeCellNibs.h"
#include "ui/cells/home/HomeGridCell.h"
#include "ui/cells/home/HomeRowCell.h"
#include "ui/cells/home/SearchView.h"

#include "tests/ui/cells/support/CellTestSupport.h"

#include <gtest/gtest.h>


namespace {

// Every home cell and the search header in both appearances, for a person to look at.
TEST(HomeCellsGallery, RendersEveryCellInLightAndDark)
{
    // A constant answer keeps the host's own setting out of the pictures; the style of each page
    // comes from preparePage.
    kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
    registerHomeCellNibs();
    ASSERT_FALSE(celltest::galleryFolder().isEmpty());
    // The three models cover a full cell, one whose count is an empty string, and one with nothing
    // but a name.
    const HomeCellViewModel today{QString("p1color3"), QString("sun"), QString("Today"), QString("4")};
    const HomeCellViewModel inbox{QString("p0color1"), QString("inbox"), QString("Inbox"), QString("")};
    const HomeCellViewModel list{std::nullopt, std::nullopt, QString("A list with a rather long name that wraps"), std::nullopt};
    for (const auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark}) {
        kit::View page;
        // If no colour named homeBg is found, the page falls back to the system background.
        celltest::preparePage(page, style, {720, 560},
                              kit::Color::named("homeBg").value_or(kit::Color::systemBackground()));

        auto *rowHeader = kit::View::loadFromNib<SearchView>();
        SearchViewBinding(nullptr, HomeViewType::row).bind(*rowHeader);
        rowHeader->searchBar->setPlaceholder(QStringLiteral("Search"));
        page.addSubview(rowHeader);
        rowHeader->setFrame(QRectF(0, 0, 340, 56));
        // The header ends at 56 and the first row starts 8 below it. Rows are 48 high and advance
        // by 52, leaving gaps of 4: the three models sit at 64, 116 and 168, the selected row at
        // 220, the add row at 272 and the empty cell at 324.
        double y = 64;
        for (const HomeCellViewModel &vm : {today, inbox, list}) {
            auto *row = kit::View::loadFromNib<HomeRowCell>();
            HomeRowCellBinding(vm).bind(*row);
            page.addSubview(row);
            row->setFrame(QRectF(0, y, 340, 48));
            y += 52;
        }
        auto *selected = kit::View::loadFromNib<HomeRowCell>();
        HomeRowCellBinding(HomeCellViewModel{QString("p5color2"), QString("star"), QString("Selected row"), QString("12")}).bind(*selected);
        selected->setSelected(true);
        page.addSubview(selected);
        selected->setFrame(QRectF(0, y, 340, 48));
        y += 52;
        auto *addRow = kit::View::loadFromNib<AddListRowCell>();
        AddListRowCellBinding({QString("New list")}).bind(*addRow);
        page.addSubview(addRow);
        addRow->setFrame(QRectF(0, y, 340, 48));
        y += 52;
        auto *empty = kit::View::loadFromNib<EmptyCell>();
        page.addSubview(empty);
        empty->setFrame(QRectF(0, y, 340, 24));

        auto *gridHeader = kit::View::loadFromNib<SearchView>();
        SearchViewBinding(nullptr, HomeViewType::grid).bind(*gridHeader);
        gridHeader->searchBar->setText(QStringLiteral("milk"));
        gridHeader->searchBar->setShowsCancelButton(true);
        page.addSubview(gridHeader);
        // The right column runs from 372 to 704 and stays inside the page width of 720.
        gridHeader->setFrame(QRectF(372, 0, 332, 56));
        const HomeCellViewModel gridToday{QString("p1color3"), QString("sun"), QString("Today"), QString("4 tasks")};
        const HomeCellViewModel gridList{QString("p7color0"), QString("briefcase"), QString("A list with a rather long name that wraps twice"), QString("No tasks")};
        // Two by two tiles of 156 by 116, with 12 between columns (380 + 156 = 536, next at 548)
        // and 16 between rows. The loop uses up the first three places and the add tile takes the
        // last, so a fourth model would collide with it.
        const QRectF places[] = {{380, 72, 156, 116}, {548, 72, 156, 116}, {380, 204, 156, 116}, {548, 204, 156, 116}};
        int i = 0;
        for (const HomeCellViewModel &vm : {gridToday, inbox, gridList}) {
            auto *tile = kit::View::loadFromNib<HomeGridCell>();
            HomeGridCellBinding(vm).bind(*tile);
            page.addSubview(tile);
            tile->setFrame(places[i++]);
        }
        auto *addTile = kit::View::loadFromNib<AddListGridCell>();
        page.addSubview(addTile);
        addTile->setFrame(places[3]);

        // Traits go first so that layout works with the final style. The page is then laid out,
        // followed by its descendants at any depth, which findChildren returns, so that nested
        // views are in place when the picture is taken.
        page.updateTraitsInSubtree();
        page.layoutIfNeeded();
        for (auto *v : page.findChildren<kit::View *>())
            v->layoutIfNeeded();
        celltest::savePage(page, style, QStringLiteral("home-cells"));
    }
}

}  // namespace
