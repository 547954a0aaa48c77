#include "platform/dispatch/VirtualClock.h"
#include "ui/cells/editor/CustomRepeatCellBinding.h"
#include "ui/cells/editor/DatePickerCellBinding.h"
#include "ui/cells/editor/EditorCellNibs.h"
#include "ui/cells/editor/InfoCellBinding.h"
#include "ui/cells/editor/PickerCellBinding.h"
#include "ui/cells/editor/RepeatPreviewCellBinding.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Every row of the repeat screens in both appearances, for a person to look at.
TEST(EditorCellsGallery, RendersEveryCellInLightAndDark)
{
    registerEditorCellNibs();
    dispatch::ScopedVirtualClock clock;
    const foundation::Date nine = foundation::Date::fromQDateTime(QDateTime(QDate(2026, 6, 15), QTime(9, 30)));
    const QString folder = QStringLiteral(QUILLORY_TEST_OUTPUT "/gallery");
    QDir().mkpath(folder);
    for (const auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark}) {
        kit::View page;
        page.setOverrideUserInterfaceStyle(style);
        page.setBackgroundColor(kit::Color::systemBackground());
        page.resize(375, 760);
        double y = 0;
        const auto place = [&](kit::TableViewCell *cell) {
            page.addSubview(cell);
            const double h = cell->fittingHeight(375);
            cell->setFrame(QRectF(0, y, 375, h));
            y += h;
        };
        const RepeatPreviewCellViewModel presets[] = {
            {"Never", false, false, std::nullopt, nine, false},
            {"Hourly", true, false, std::nullopt, nine, true},
            {"Weekly", false, false, std::nullopt, nine, false},
            {"Custom", false, true, std::nullopt, nine, false},
        };
        for (const auto &preset : presets) {
            auto *row = kit::View::loadFromNib<RepeatPreviewCell>();
            RepeatPreviewCellBinding(nullptr, preset).bind(*row);
            place(row);
        }
        auto *info = kit::View::loadFromNib<InfoCell>();
        InfoCellBinding({"Repeats every 2 weeks on Monday and Thursday, starting from the due date of the task. "
                         "A long explanation wraps onto as many lines as it needs."}).bind(*info);
        place(info);
        auto *frequency = kit::View::loadFromNib<CustomRepeatCell>();
        CustomRepeatCellBinding({"Frequency", "Weekly", true}).bind(*frequency);
        place(frequency);
        auto *wheel = kit::View::loadFromNib<PickerCell>();
        PickerCellBinding({{"Hourly", "Daily", "Weekly", "Monthly", "Yearly"}, QString("Weekly")}, nullptr).bind(*wheel);
        place(wheel);
        auto *every = kit::View::loadFromNib<CustomRepeatCell>();
        CustomRepeatCellBinding({"Every", "2 weeks", false}).bind(*every);
        place(every);
        auto *time = kit::View::loadFromNib<DatePickerCell>();
        DatePickerCellBinding(nullptr, {nine}).bind(*time);
        place(time);
        page.updateTraitsInSubtree();
        const QString file = folder + (style == kit::UserInterfaceStyle::dark ? "/editor-cells-dark.png" : "/editor-cells-light.png");
        EXPECT_TRUE(page.grab().save(file));
    }
}

}  // namespace
