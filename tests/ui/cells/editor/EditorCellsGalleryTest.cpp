#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/TableView.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/cells/editor/CustomRepeatCellBinding.h"
#include "ui/cells/editor/DatePickerCellBinding.h"
#include "ui/cells/editor/EditorCellNibs.h"
#include "ui/cells/editor/InfoCellBinding.h"
#include "ui/cells/editor/PickerCellBinding.h"
#include "ui/cells/editor/RepeatPreviewCellBinding.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// A table whose rows each make their own cell, so every row shows as a screen would show it.
class GalleryRows : public kit::TableViewDataSource {
public:
    std::vector<std::function<kit::TableViewCell *(kit::TableView &, const kit::IndexPath &)>> rows;
    int numberOfRowsInSection(kit::TableView &, int) override { return int(rows.size()); }
    kit::TableViewCell *cellForRowAt(kit::TableView &tv, const kit::IndexPath &p) override { return rows[size_t(p.row)](tv, p); }
    template <typename Binding>
    void add(Binding binding)
    {
        rows.push_back([binding](kit::TableView &tv, const kit::IndexPath &p) { return dequeueReusableCell(tv, binding, p); });
    }
};

// Every row of the repeat screens in both appearances, for a person to look at.
TEST(EditorCellsGallery, RendersEveryCellInLightAndDark)
{
    registerEditorCellNibs();
    dispatch::ScopedVirtualClock clock;
    const foundation::Date nine = foundation::Date::fromQDateTime(QDateTime(QDate(2026, 6, 15), QTime(9, 30)));
    const QString folder = QStringLiteral(QUILLORY_TEST_OUTPUT "/gallery");
    QDir().mkpath(folder);
    auto rows = std::make_shared<GalleryRows>();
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
        page.setOverrideUserInterfaceStyle(style);
        page.setBackgroundColor(kit::Color::systemBackground());
        registerNibBindings(page, {cellBindingType<RepeatPreviewCellBinding>(), cellBindingType<InfoCellBinding>(),
                                   cellBindingType<CustomRepeatCellBinding>(), cellBindingType<PickerCellBinding>(),
                                   cellBindingType<DatePickerCellBinding>()});
        page.setDataSource(rows);
        page.resize(375, 800);
        page.show();
        page.reloadData();
        page.updateTraitsInSubtree();
        const QString file = folder + (style == kit::UserInterfaceStyle::dark ? "/editor-cells-dark.png" : "/editor-cells-light.png");
        EXPECT_TRUE(page.grab().save(file));
    }
}

}  // namespace
