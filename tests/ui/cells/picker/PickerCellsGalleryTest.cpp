#include "platform/dispatch/VirtualClock.h"
#include "ui/cells/picker/CircleCellBinding.h"
#include "ui/cells/picker/IconCellBinding.h"
#include "ui/cells/picker/IconTitleCheckCellBinding.h"
#include "ui/cells/picker/ListPreviewCellBinding.h"
#include "ui/cells/picker/PickerCellNibs.h"
#include "ui/cells/picker/SeparatorViewBinding.h"
#include "ui/cells/picker/TitleCheckCellBinding.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QThreadPool>

namespace {

// Every choice cell in both appearances, for a person to look at.
TEST(PickerCellsGallery, RendersEveryCellInLightAndDark)
{
    registerPickerCellNibs();
    dispatch::ScopedVirtualClock clock;
    const QString folder = QStringLiteral(QUILLORY_TEST_OUTPUT "/gallery");
    QDir().mkpath(folder);
    for (const auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark}) {
        kit::View page;
        page.setOverrideUserInterfaceStyle(style);
        page.setBackgroundColor(kit::Color::systemBackground());
        page.resize(375, 520);
        double y = 0;
        const auto placeRow = [&](kit::TableViewCell *cell) {
            page.addSubview(cell);
            cell->setFrame(QRectF(0, y, 375, 52));
            y += 52;
        };
        auto *sortManual = kit::View::loadFromNib<TitleCheckCell>();
        TitleCheckCellBinding({"Manual", true}).bind(*sortManual);
        placeRow(sortManual);
        auto *sortTitle = kit::View::loadFromNib<TitleCheckCell>();
        TitleCheckCellBinding({"Title", false}).bind(*sortTitle);
        placeRow(sortTitle);
        const std::pair<const char *, kit::Color> priorities[] = {
            {"High", kit::Color::systemRed()}, {"Medium", kit::Color::systemOrange()}, {"Low", kit::Color::systemBlue()}};
        for (const auto &[title, tint] : priorities) {
            auto *row = kit::View::loadFromNib<IconTitleCheckCell>();
            IconTitleCheckCellBinding({"flag", tint, title, QLatin1String(title) == QLatin1String("Medium")}).bind(*row);
            placeRow(row);
        }
        auto *inbox = kit::View::loadFromNib<ListPreviewCell>();
        ListPreviewCellBinding({std::nullopt, std::nullopt, std::nullopt, "Inbox", false}).bind(*inbox);
        placeRow(inbox);
        auto *work = kit::View::loadFromNib<ListPreviewCell>();
        ListPreviewCellBinding({QUuid::createUuid(), QString("briefcase"), QString("p3color2"), "Work", true}).bind(*work);
        placeRow(work);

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
        std::vector<IconCell *> iconCells;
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
        const QString file = folder + (style == kit::UserInterfaceStyle::dark ? "/picker-cells-dark.png" : "/picker-cells-light.png");
        EXPECT_TRUE(page.grab().save(file));
    }
}

}  // namespace
