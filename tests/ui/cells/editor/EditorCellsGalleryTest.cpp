/*
 * Renders the repeat editor's table rows into one picture for light and one for dark, to be judged
 * by eye. The bindings are collected once in a shared data source, and each appearance gets a new
 * table that reads from it. Nibs are registered before any table exists, and a table learns its
 * binding types before it is given rows. The one automatic check is that an output folder is set.
 */
#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/lists/TableView.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/cells/editor/CustomRepeatCellBinding.h"
#include "ui/cells/editor/DatePickerCellBinding.h"
#include "ui/cells/editor/EditorCellNibs.h"
#include "ui/cells/editor/InfoCellBinding.h"
#include "ui/cells/editor/PickerCellBinding.h"
#include "ui/cells/editor/RepeatPreviewCellBinding.h"

#include "tests/ui/cells/support/CellTestSupport.h"

#include <gtest/gtest.h>


namespace {

using celltest::GalleryRows;


// Every row of the repeat screens in both appearances, for a person to look at.
TEST(EditorCellsGallery, RendersEveryCellInLightAndDark)
{
    registerEditorCellNibs();
    dispatch::ScopedVirtualClock clock;
    // Built from local calendar values, so the picker reads 9:30 in whatever time zone the test
    // runs.
    const foundation::Date nine = foundation::Date::fromQDateTime(QDateTime(QDate(2026, 6, 15), QTime(9, 30)));
    ASSERT_FALSE(celltest::galleryFolder().isEmpty());
    auto rows = std::make_shared<GalleryRows>();
    // All four presets carry the date, but only Hourly also sets the last flag, so it alone shows
    // its time picker.
    for (const RepeatPreviewCellViewModel &preset : {
             RepeatPreviewCellViewModel{"Never", false, false, std::nullopt, nine, false},
             RepeatPreviewCellViewModel{"Hourly", true, false, std::nullopt, nine, true},
             RepeatPreviewCellViewModel{"Weekly", false, false, std::nullopt, nine, false},
             RepeatPreviewCellViewModel{"Custom", false, true, std::nullopt, nine, false},
         })
        rows->add(RepeatPreviewCellBinding(nullptr, preset));
    rows->add(InfoCellBinding({"Repeats every 2 weeks on Monday and Thursday, starting from the due date of the task. "
                               "A long explanation wraps onto as many lines as it needs."}));
    rows->add(CustomRepeatCellBinding({"Frequency", "Weekly", true}));
    rows->add(PickerCellBinding({{"Hourly", "Daily", "Weekly", "Monthly", "Yearly"}, QString("Weekly")}, nullptr));
    rows->add(CustomRepeatCellBinding({"Every", "2 weeks", false}));
    rows->add(DatePickerCellBinding(nullptr, {nine}));
    rows->add(CustomRepeatCellBinding({"Version", "2.4.1 (57)", true}));
    for (const auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark}) {
        kit::TableView page;
        celltest::preparePage(page, style, {375, 800});
        // Must list the type of each binding added to rows above; a new kind of row needs an entry
        // here too.
        registerNibBindings(page, {cellBindingType<RepeatPreviewCellBinding>(), cellBindingType<InfoCellBinding>(),
                                   cellBindingType<CustomRepeatCellBinding>(), cellBindingType<PickerCellBinding>(),
                                   cellBindingType<DatePickerCellBinding>()});
        page.setDataSource(rows);
        page.show();
        page.reloadData();
        // Runs after reloadData, because the cells that have to take on the page's style exist
        // only from then on.
        page.updateTraitsInSubtree();
        celltest::savePage(page, style, QStringLiteral("editor-cells"));
    }
}

}  // namespace
