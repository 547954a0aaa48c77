// The two calendar bars start alike but for the title's interaction, and the day cell's
// binding leaves a configured cell as it is.

#include "modules/calendar/calendar/CalendarNavigationBarView.h"
#include "modules/calendar/calendar/CalendarPreviewNavigationBarView.h"
#include "modules/calendar/calendar/DateCellBinding.h"
#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/application/Screen.h"
#include "ui/binding/BindingType.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A template lets one set of checks run on both bar classes through members of the same name. The
// checks do not stop at a failure, so one run shows every difference from the expected start.
template <typename Bar>
void expectInertStart(const Bar &bar)
{
    EXPECT_FALSE(bar.titleButton->title().has_value());
    EXPECT_EQ(bar.titleButton->titleLabel()->font().qfont().family(),
              kit::Font::named(QStringLiteral("AvenirNext-DemiBold"), 17).qfont().family());
    EXPECT_TRUE(bar.titleButton->titleColor(kit::ControlState(kit::ControlStateFlag::highlighted)).has_value());
    EXPECT_TRUE(bar.rightButton->currentImage());
    EXPECT_TRUE(bar.separatorView->isHidden());
    // One device pixel in points: 1.0 at scale 1, 0.5 at scale 2.
    EXPECT_DOUBLE_EQ(bar.separatorViewHeightConstraint->constant(), 1.0 / kit::Screen::main().scale());
    // The arrows already have their images while hidden, so showing them needs no further set-up.
    for (kit::Button *arrow : {bar.leftArrowButton.data(), bar.rightArrowButton.data()}) {
        EXPECT_TRUE(arrow->isHidden());
        EXPECT_TRUE(arrow->currentImage());
    }
}

TEST(CalendarBars, ThePreviewBarStartsAsTheCalendarBarButKeepsItsTitleAndPickerAsBuilt)
{
    CalendarNavigationBarView::registerNib();
    CalendarPreviewNavigationBarView::registerNib();
    std::unique_ptr<CalendarNavigationBarView> calendar(kit::NibRegistry::shared().loadView<CalendarNavigationBarView>());
    std::unique_ptr<CalendarPreviewNavigationBarView> preview(
        kit::NibRegistry::shared().loadView<CalendarPreviewNavigationBarView>());
    // Everything below dereferences both bars, so a failed load has to end the test here.
    ASSERT_TRUE(calendar && preview);
    expectInertStart(*calendar);
    expectInertStart(*preview);
    // This is the one intended difference: the calendar bar's title starts without interaction,
    // while the preview's keeps it.
    EXPECT_FALSE(calendar->titleButton->isUserInteractionEnabled());
    EXPECT_TRUE(preview->titleButton->isUserInteractionEnabled()) << "as the nib has it";

    // A picker placed in a bar the same way, that no set-up has touched.
    kit::View bar;
    // Comparing with a fresh picker avoids writing the control's defaults into the test: if the
    // preview bar set a mode or a date limit that differs from them, a check below would fail.
    auto *untouched = new kit::DatePicker;
    bar.addSubview(untouched);
    ASSERT_TRUE(preview->datePicker);
    EXPECT_EQ(preview->datePicker->isHidden(), untouched->isHidden());
    EXPECT_EQ(preview->datePicker->datePickerMode(), untouched->datePickerMode());
    EXPECT_EQ(preview->datePicker->minimumDate(), untouched->minimumDate());
    EXPECT_EQ(preview->datePicker->maximumDate(), untouched->maximumDate());
}

TEST(DateCellBinding, NamesTheDayCellAndLeavesAConfiguredCellAsItIs)
{
    EXPECT_EQ(reuseIdentifier(cellBindingType<DateCellBinding>().cellAnyType), QStringLiteral("DateCell"));
    DateCell::registerNib();
    std::unique_ptr<DateCell> cell(kit::NibRegistry::shared().loadView<DateCell>());
    ASSERT_TRUE(cell);
    cell->titleLabel->setText(QStringLiteral("17"));
    // After this call the selected view and the indicator are showing, so a binding that reset the
    // cell would be noticed.
    cell->configure(false, true, true, true);
    const DateCellBinding binding;
    // The binding is used through its type-erased base, where bindAny takes the cell without the
    // caller naming DateCell.
    const ICellAnyBinding &erased = binding;
    EXPECT_EQ(erased.dynamicCellAnyType().name(), QStringLiteral("DateCell"));
    erased.bindAny(cell.get());
    // The title, selection and dot set before bindAny are all still there, so binding does not
    // undo an earlier configure.
    EXPECT_EQ(cell->titleLabel->text(), QStringLiteral("17"));
    EXPECT_FALSE(cell->selectedView->isHidden());
    EXPECT_FALSE(cell->indicatorView->isHidden());
}

}  // namespace
