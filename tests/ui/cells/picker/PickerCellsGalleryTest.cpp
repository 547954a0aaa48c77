#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/lists/TableView.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/cells/picker/CircleCellBinding.h"
#include "ui/cells/picker/IconCellBinding.h"
#include "ui/cells/picker/IconTitleCheckCellBinding.h"
#include "ui/cells/picker/ListPreviewCellBinding.h"
#include "ui/cells/picker/PickerCellNibs.h"
#include "ui/cells/picker/SeparatorViewBinding.h"
#include "ui/cells/picker/TitleCheckCellBinding.h"

#include "tests/ui/cells/support/CellTestSupport.h"

#include <gtest/gtest.h>

#include <QThreadPool>

namespace {

using celltest::GalleryRows;


// Every choice cell in both appearances, for a person to look at.
TEST(PickerCellsGallery, RendersEveryCellInLightAndDark)
{
    registerPickerCellNibs();
    dispatch::ScopedVirtualClock clock;
    ASSERT_FALSE(celltest::galleryFolder().isEmpty());
    auto rows = std::make_shared<GalleryRows>();
    rows->add(TitleCheckCellBinding({"Manual", true}));
    rows->add(TitleCheckCellBinding({"Title", false}));
    rows->add(IconTitleCheckCellBinding({"flag", kit::Color::systemRed(), "High", false}));
    rows->add(IconTitleCheckCellBinding({"flag", kit::Color::systemOrange(), "Medium", true}));
    rows->add(IconTitleCheckCellBinding({"flag", kit::Color::systemBlue(), "Low", false}));
    rows->add(ListPreviewCellBinding({std::nullopt, std::nullopt, std::nullopt, "Inbox", false}));
    rows->add(ListPreviewCellBinding({QUuid::createUuid(), QString("briefcase"), QString("p3color2"), "Work", true}));
    for (const auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark}) {
        kit::View page;
        celltest::preparePage(page, style, {375, 520});
        auto *table = new kit::TableView;
        page.addSubview(table);
        table->setBackgroundColor(kit::Color::systemBackground());
        registerNibBindings(*table, {cellBindingType<TitleCheckCellBinding>(), cellBindingType<IconTitleCheckCellBinding>(),
                                     cellBindingType<ListPreviewCellBinding>()});
        table->setDataSource(rows);
        table->setFrame(QRectF(0, 0, 375, 7 * 52 + 1));
        page.show();
        table->reloadData();
        double y = 7 * 52;
        y += 12;
        double x = 24;
        for (int i = 0; i < 5; ++i) {
            auto *swatch = kit::View::loadFromNib<CircleCell>();
            CircleCellBinding({QStringLiteral("p1color%1").arg(i), i == 2}).bind(*swatch);
            page.addSubview(swatch);
            swatch->setFrame(QRectF(x, y, 44, 44));
            x += 60;
        }
        y += 56;
        auto *footer = kit::View::loadFromNib<SeparatorView>();
        page.addSubview(footer);
        footer->setFrame(QRectF(24, y, 327, 1));
        y += 12;
        x = 24;
        const char *icons[] = {"user", "heart", "tag", "inbox", "star"};
        for (int i = 0; i < 5; ++i) {
            auto *icon = kit::View::loadFromNib<IconCell>();
            IconCellBinding({QString(icons[i]), i == 1, QString("p1color2")}).bind(*icon);
            page.addSubview(icon);
            icon->setFrame(QRectF(x, y, 44, 44));
            x += 60;
        }
        QThreadPool::globalInstance()->waitForDone();
        clock->runPending();
        page.updateTraitsInSubtree();
        celltest::savePage(page, style, QStringLiteral("picker-cells"));
    }
}

}  // namespace
