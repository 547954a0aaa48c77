/*
 * Draws the list-settings cells on one page for each appearance and saves the page as an image for
 * a person to judge. Cells are loaded, bound and stacked from top to bottom by a running y
 * position, and the page is then cut to the height used, laid out and saved. Apart from the
 * gallery folder, nothing is asserted, so a wrong look does not fail the test.
 */
#include "platform/kit/views/View.h"
#include "ui/cells/listsettings/ButtonCellBinding.h"
#include "ui/cells/listsettings/ChangeTitleCellBinding.h"
#include "ui/cells/listsettings/ListSettingsCellNibs.h"
#include "ui/cells/listsettings/OptionsCellBinding.h"
#include "ui/cells/listsettings/SwitchCellBinding.h"
#include "ui/cells/listsettings/TitleSubtitleCellBinding.h"

#include "tests/ui/cells/support/CellTestSupport.h"

#include <gtest/gtest.h>


namespace {

// Every list-settings cell in its main states, in both appearances, for a person to look at.
TEST(ListSettingsCellsGallery, RendersEveryCellInLightAndDark)
{
    registerListSettingsCellNibs();
    // Stops before any drawing when there is no folder for the images.
    ASSERT_FALSE(celltest::galleryFolder().isEmpty());
    for (const auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark}) {
        kit::View page;
        celltest::preparePage(page, style, {420, 900});
        double y = 8;
        // Stacks a cell under the previous one with a gap of 6: a cell 50 high placed at 8 puts
        // the next at 64. The height is read here, so a cell that needs another height must be
        // resized before the call. The cell is returned so that the caller can go on to change it.
        const auto place = [&](kit::CollectionViewCell *cell) {
            page.addSubview(cell);
            cell->setFrame(QRectF(0, y, 420, cell->height()));
            y += cell->height() + 6;
            return cell;
        };

        auto *idle = kit::View::loadFromNib<ChangeTitleCell>();
        ChangeTitleCellBinding({QStringLiteral("List name"), QStringLiteral("Groceries"), std::nullopt}).bind(*idle);
        place(idle);
        auto *editing = kit::View::loadFromNib<ChangeTitleCell>();
        ChangeTitleCellBinding({QStringLiteral("List name"), QStringLiteral("Summer house errands"), std::nullopt}).bind(*editing);
        // Selected after it has been added to the page, so this copy appears in its editing state
        // beside the idle one above.
        place(editing)->setSelected(true);

        // The three models show the caption with both extras, without a subtitle, and alone.
        for (const TitleSubtitleCellViewModel &model :
             {TitleSubtitleCellViewModel{QStringLiteral("Colour"), QStringLiteral("The list's tint in rows and headers"), QStringLiteral("More")},
              TitleSubtitleCellViewModel{QStringLiteral("Icon"), QString(), QStringLiteral("More")},
              TitleSubtitleCellViewModel{QStringLiteral("Moscow"), QString(), QString()}}) {
            auto *caption = kit::View::loadFromNib<TitleSubtitleCell>();
            TitleSubtitleCellBinding(model).bind(*caption);
            place(caption);
        }

        auto *options = kit::View::loadFromNib<OptionsCell>();
        OptionsCellBinding({QStringLiteral("Sort"), QStringLiteral("Due date, ascending")}).bind(*options);
        place(options);

        for (const SwitchCellViewModel &model :
             {SwitchCellViewModel{QStringLiteral("Hide completed tasks"), true, QStringLiteral("p3color2")},
              SwitchCellViewModel{QStringLiteral("Show overdue tasks"), false, std::nullopt},
              SwitchCellViewModel{QStringLiteral("A caption long enough to need a second line and then a third one, which the cell cuts off"), true,
                                  std::nullopt}}) {
            auto *toggle = kit::View::loadFromNib<SwitchCell>();
            SwitchCellBinding(model).bind(*toggle);
            // The owner sizes a two-line caption's row to fit it.
            if (model.title.size() > 40)
                toggle->resize(toggle->width(), 76);
            place(toggle);
        }

        auto *remove = kit::View::loadFromNib<ButtonCell>();
        ButtonCellBinding({QStringLiteral("Delete list"), ButtonCellViewModel::ButtonType::remove}).bind(*remove);
        place(remove);

        // The page was made taller than needed; y already includes the gap after the last cell,
        // and 8 more closes the page.
        page.resize(420, int(y) + 8);
        // Runs once all the cells are on the page, so that the whole tree takes on its appearance
        // before the layout.
        page.updateTraitsInSubtree();
        page.layoutIfNeeded();
        // Each cell is laid out in turn as well, so its contents have settled when the page is
        // drawn.
        for (QWidget *child : page.subviews())
            if (auto *view = dynamic_cast<kit::View *>(child))
                view->layoutIfNeeded();
        celltest::savePage(page, style, QStringLiteral("listsettings"));
    }
}

}  // namespace
