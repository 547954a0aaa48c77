#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewFlowLayout.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/text/FontMetrics.h"
#include "platform/kit/lists/TableView.h"
#include "ui/binding/CollectionViewBindings.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/cells/picker/CircleCellBinding.h"
#include "ui/cells/picker/IconCellBinding.h"
#include "ui/cells/picker/IconTitleCheckCellBinding.h"
#include "ui/cells/picker/ListPreviewCellBinding.h"
#include "ui/cells/picker/PickerCellNibs.h"
#include "ui/cells/picker/SeparatorViewBinding.h"
#include "ui/cells/picker/TitleCheckCellBinding.h"
#include "platform/kit/views/AccessibleView.h"
#include "ui/packs/ColorsSystem.h"
#include "ui/packs/IconsFeather.h"

#include "tests/ui/cells/support/CellTestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using celltest::imageName;
using celltest::ScopedTextScale;

kit::Color asset(const char *name)
{
    return *kit::Color::named(QString::fromLatin1(name));
}

// Icon loads finish on a worker thread and land on the (virtual) main queue.
void finishIconLoads(dispatch::VirtualClock &clock)
{
    QThreadPool::globalInstance()->waitForDone();
    clock.runPending();
}

class PickerCells : public ::testing::Test {
protected:
    void SetUp() override { registerPickerCellNibs(); }
    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone();
        IconsFeather::setLoader(nullptr);
    }
};

// ---------------------------------------------------------------- check-mark rows

struct CheckRowParts {
    kit::TableViewCell *cell;
    kit::Label *title;
    kit::ImageView *check;
    kit::ImageView *icon;  // none for the title-only row
};

struct CheckRowKind {
    const char *name;
    std::function<CheckRowParts()> load;
};

template <typename Cell>
CheckRowParts partsOf(Cell *cell)
{
    kit::ImageView *icon = nullptr;
    if constexpr (requires { cell->iconView; })
        icon = cell->iconView;
    return {cell, cell->titleLabel, cell->checkImageView, icon};
}

const std::vector<CheckRowKind> &checkRowKinds()
{
    static const std::vector<CheckRowKind> kinds{
        {"TitleCheckCell", [] { return partsOf(kit::View::loadFromNib<TitleCheckCell>()); }},
        {"IconTitleCheckCell", [] { return partsOf(kit::View::loadFromNib<IconTitleCheckCell>()); }},
        {"ListPreviewCell", [] { return partsOf(kit::View::loadFromNib<ListPreviewCell>()); }},
    };
    return kinds;
}

TEST_F(PickerCells, CheckMarkRowsShareOneSetUpOnEitherIdiom)
{
    ScopedTextScale scale;
    const struct {
        kit::UserInterfaceIdiom idiom;
        double pointSize;  // 17 scaled for body, or 15 scaled for footnote
    } idioms[] = {{kit::UserInterfaceIdiom::pad, 34}, {kit::UserInterfaceIdiom::phone, 45}};
    for (const auto &idiom : idioms) {
        kit::ScopedIdiom scoped(idiom.idiom);
        for (const CheckRowKind &kind : checkRowKinds()) {
            SCOPED_TRACE(kind.name);
            const CheckRowParts row = kind.load();
            std::unique_ptr<kit::TableViewCell> owner(row.cell);
            EXPECT_FALSE(row.cell->clipsToBounds());
            EXPECT_EQ(row.cell->selectionStyle(), kit::TableViewCell::SelectionStyle::none);
            EXPECT_EQ(row.cell->separatorInset(), (kit::EdgeInsets{0, 24, 0, 0}));
            EXPECT_EQ(row.title->font().fontName(), QStringLiteral("AvenirNext-Medium"));
            EXPECT_DOUBLE_EQ(row.title->font().pointSize(), idiom.pointSize);
            EXPECT_EQ(row.title->textColor(), asset("textColor"));
            EXPECT_TRUE(row.title->text().isEmpty());
            EXPECT_EQ(imageName(*row.check), QStringLiteral("check-small"));
            EXPECT_TRUE(row.check->image()->isTemplate());
            EXPECT_EQ(row.check->tintColor(), kit::Color::systemGreen());
            if (row.icon)
                EXPECT_FALSE(row.icon->image()) << "the icon waits for the first bind";
        }
    }
}

TEST_F(PickerCells, CheckMarkRowsGrowWithTheTextSize)
{
    for (const CheckRowKind &kind : checkRowKinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<kit::TableViewCell> plain(kind.load().cell);
        EXPECT_DOUBLE_EQ(plain->fittingHeight(375), 52);
        ScopedTextScale scale;
        std::unique_ptr<kit::TableViewCell> large(kind.load().cell);
        EXPECT_GT(large->fittingHeight(375), 52);
    }
}

TEST_F(PickerCells, TitleCheckBindingShowsTheMarkOnlyOnTheCheckedRowAcrossRebinds)
{
    std::unique_ptr<TitleCheckCell> cell(kit::View::loadFromNib<TitleCheckCell>());
    const struct {
        TitleCheckCellViewModel model;
        bool checkHidden;
    } rows[] = {
        {{"Manual", false}, true},
        {{"Due date", true}, false},
        {{"Title", false}, true},
        {{"", true}, false},
    };
    for (const auto &row : rows) {
        TitleCheckCellBinding(row.model).bindAny(cell.get());
        EXPECT_EQ(cell->titleLabel->text(), row.model.title);
        EXPECT_EQ(cell->checkImageView->isHidden(), row.checkHidden) << row.model.title.toStdString();
        EXPECT_EQ(cell->checkImageView->tintColor(), kit::Color::systemGreen());
    }
}

TEST_F(PickerCells, IconTitleCheckBindingTintsTheIconWithTheGivenColourValue)
{
    std::unique_ptr<IconTitleCheckCell> cell(kit::View::loadFromNib<IconTitleCheckCell>());
    const struct {
        IconTitleCheckCellViewModel model;
        bool checkHidden;
    } rows[] = {
        {{"flag", kit::Color::systemRed(), "High", true}, false},
        {{"flag", kit::Color::systemBlue(), "Low", false}, true},
        {{"star", kit::Color::rgba(0.2, 0.4, 0.6), "Custom", false}, true},
    };
    for (const auto &row : rows) {
        IconTitleCheckCellBinding(row.model).bind(*cell);
        EXPECT_EQ(imageName(*cell->iconView), row.model.icon);
        EXPECT_TRUE(cell->iconView->image()->isTemplate());
        EXPECT_EQ(cell->iconView->tintColor(), row.model.iconTintColor);
        EXPECT_EQ(cell->titleLabel->text(), row.model.title);
        EXPECT_EQ(cell->checkImageView->isHidden(), row.checkHidden);
    }
}

TEST_F(PickerCells, ListPreviewBindingFallsBackToTagAndGreyAndIgnoresTheListId)
{
    std::unique_ptr<ListPreviewCell> cell(kit::View::loadFromNib<ListPreviewCell>());
    const kit::Color inherited = cell->contentView()->tintColor();
    const struct {
        ListPreviewCellViewModel model;
        const char *icon;
        std::optional<kit::Color> tint;  // none: the inherited tint
    } rows[] = {
        {{QUuid::createUuid(), QString("briefcase"), QString("p3color2"), "Work", true}, "briefcase", asset("p3color2")},
        {{std::nullopt, std::nullopt, std::nullopt, "Inbox", false}, "tag", kit::Color::systemGray()},
        {{QUuid::createUuid(), QString("heart"), std::nullopt, "Home", false}, "heart", kit::Color::systemGray()},
        {{QUuid::createUuid(), std::nullopt, QString("p0color0"), "Errands", false}, "tag", asset("p0color0")},
        {{QUuid::createUuid(), QString("star"), QString("no-such-colour"), "Odd", true}, "star", std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.model.title.toStdString());
        ListPreviewCellBinding(row.model).bind(*cell);
        EXPECT_EQ(imageName(*cell->iconView), QString::fromLatin1(row.icon));
        EXPECT_TRUE(cell->iconView->image()->isTemplate());
        EXPECT_EQ(cell->iconView->tintColor(), row.tint.value_or(inherited));
        EXPECT_EQ(cell->titleLabel->text(), row.model.title);
        EXPECT_EQ(cell->checkImageView->isHidden(), !row.model.isChecked);
    }
}

TEST_F(PickerCells, TableDequeueHandsOutEachRowFilledUnderItsClassName)
{
    kit::TableView table;
    table.resize(375, 400);
    registerNibBindings(table, {cellBindingType<TitleCheckCellBinding>(), cellBindingType<IconTitleCheckCellBinding>(),
                                cellBindingType<ListPreviewCellBinding>()});
    auto *title = dynamic_cast<TitleCheckCell *>(
        dequeueReusableCell(table, TitleCheckCellBinding({"Grid", true}), kit::IndexPath{0, 0}));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->reuseIdentifier(), QStringLiteral("TitleCheckCell"));
    EXPECT_EQ(title->titleLabel->text(), QStringLiteral("Grid"));
    EXPECT_FALSE(title->checkImageView->isHidden());
    auto *icon = dynamic_cast<IconTitleCheckCell *>(dequeueReusableCell(
        table, IconTitleCheckCellBinding({"flag", kit::Color::systemOrange(), "Medium", false}), kit::IndexPath{0, 1}));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->reuseIdentifier(), QStringLiteral("IconTitleCheckCell"));
    EXPECT_TRUE(icon->checkImageView->isHidden());
    auto *list = dynamic_cast<ListPreviewCell *>(
        dequeueReusableCell(table, ListPreviewCellBinding({{}, {}, {}, "Inbox", true}), kit::IndexPath{0, 2}));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->reuseIdentifier(), QStringLiteral("ListPreviewCell"));
    EXPECT_EQ(imageName(*list->iconView), QStringLiteral("tag"));
}

// ---------------------------------------------------------------- colour swatches

TEST_F(PickerCells, CircleCellFillsWithTheNamedColourAndKeepsItWhenNoneIsGiven)
{
    std::unique_ptr<CircleCell> cell(kit::View::loadFromNib<CircleCell>());
    EXPECT_TRUE(cell->clipsToBounds());
    EXPECT_EQ(imageName(*cell->checkmarkImageView), QStringLiteral("check"));
    EXPECT_EQ(cell->checkmarkImageView->tintColor(), kit::Color::whiteColor());

    const struct {
        CircleCellViewModel model;
        std::optional<kit::Color> background;
        bool checkHidden;
    } steps[] = {
        {{QString("p0color0"), true}, asset("p0color0"), false},
        {{std::nullopt, false}, asset("p0color0"), true},  // no colour: the swatch stays as it was
        {{QString("p5color3"), false}, asset("p5color3"), true},
        {{QString("no-such-colour"), true}, kit::Color::clear(), false},
    };
    for (const auto &step : steps) {
        CircleCellBinding(step.model).bind(*cell);
        EXPECT_EQ(cell->contentView()->backgroundColor(), step.background) << step.model.color.value_or("none").toStdString();
        EXPECT_EQ(cell->checkmarkImageView->isHidden(), step.checkHidden);
    }
}

// A swatch is read as its colour's name: every colour of every pack has one, and no two
// colours of a pack share it; a colour the table does not name says its place in the pack.
TEST_F(PickerCells, EverySwatchSaysItsColoursName)
{
    std::unique_ptr<CircleCell> cell(kit::View::loadFromNib<CircleCell>());
    const auto nameFor = [&](const QString &color) {
        CircleCellBinding({color, false}).bind(*cell);
        return kit::AccessibleView::name(cell.get());
    };
    QStringList faults;
    for (int position = 0; position < int(ColorsSystem::packs().size()); ++position) {
        QStringList names;
        for (const QString &color : ColorsSystem::colorNames(position)) {
            const QString name = nameFor(color);
            if (name.isEmpty() || name.contains(QLatin1String("**")) || name.contains(QRegularExpression(QStringLiteral("\\d"))))
                faults << color + QStringLiteral(": “") + name + QStringLiteral("”");
            names << name;
        }
        names.removeDuplicates();
        if (names.size() != 5)
            faults << ColorsSystem::packs()[size_t(position)]->name() + QStringLiteral(" repeats a name: ") + names.join(QStringLiteral(", "));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_EQ(nameFor(QStringLiteral("p0color2")), QStringLiteral("Teal"));
    EXPECT_EQ(nameFor(QStringLiteral("p3color9")), QStringLiteral("Color 10"));
    EXPECT_EQ(nameFor(QStringLiteral("no-such-colour")), QString());
}

TEST_F(PickerCells, SwatchAndDiscAreRoundAgainAtOnceWhenTheCellChangesSize)
{
    std::unique_ptr<CircleCell> circle(kit::View::loadFromNib<CircleCell>());
    std::unique_ptr<IconCell> icon(kit::View::loadFromNib<IconCell>());
    for (const double side : {44.0, 60.0, 31.0}) {
        // Hidden cells get no resize events: only the bounds setter's own layout can do this.
        circle->setBounds(QRectF(0, 0, side, side));
        EXPECT_DOUBLE_EQ(circle->contentView()->cornerRadius(), side / 2);
        EXPECT_TRUE(circle->contentView()->clipsToBounds());
        icon->setBounds(QRectF(0, 0, side, side));
        EXPECT_DOUBLE_EQ(icon->selectedView->cornerRadius(), side / 2);
        EXPECT_TRUE(icon->selectedView->clipsToBounds());
        EXPECT_DOUBLE_EQ(icon->circleView->width(), std::round(side - 2 * IconCell::ringWidth));
        EXPECT_DOUBLE_EQ(icon->circleView->cornerRadius(), icon->circleView->width() / 2.0);
    }
}

// The colour and icon grids: one section whose items the test replaces.
class SwatchGrid : public kit::CollectionViewDataSource {
public:
    std::vector<CircleCellViewModel> swatches;
    std::vector<IconCellViewModel> icons;
    int numberOfItemsInSection(kit::CollectionView &, int) override { return int(swatches.size() + icons.size()); }
    kit::CollectionViewCell *cellForItemAt(kit::CollectionView &cv, const kit::IndexPath &p) override
    {
        if (size_t(p.row) < swatches.size())
            return dequeueReusableCell(cv, CircleCellBinding(swatches[size_t(p.row)]), p);
        return dequeueReusableCell(cv, IconCellBinding(icons[size_t(p.row) - swatches.size()]), p);
    }
};

TEST_F(PickerCells, AReusedSwatchWithoutAColourStartsClearInsteadOfShowingItsLastColour)
{
    auto grid = std::make_shared<SwatchGrid>();
    grid->swatches = {{QString("p2color4"), true}};
    kit::CollectionView view(std::make_unique<kit::CollectionViewFlowLayout>());
    registerNibBindings(view, {cellBindingType<CircleCellBinding>(), cellBindingType<IconCellBinding>()});
    view.setDataSource(grid);
    view.resize(320, 200);
    view.show();
    view.reloadData();
    auto *first = dynamic_cast<CircleCell *>(view.cellForItem({0, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->contentView()->backgroundColor(), asset("p2color4"));

    grid->swatches = {{std::nullopt, false}};
    view.reloadData();
    auto *again = dynamic_cast<CircleCell *>(view.cellForItem({0, 0}));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->contentView()->backgroundColor(), std::nullopt);
    EXPECT_TRUE(again->checkmarkImageView->isHidden());
}

// ---------------------------------------------------------------- icon cells

TEST_F(PickerCells, IconCellShowsTheDiscOnlyWhenSelectedWithAColour)
{
    dispatch::ScopedVirtualClock clock;
    std::unique_ptr<IconCell> cell(kit::View::loadFromNib<IconCell>());
    EXPECT_TRUE(cell->selectedView->clipsToBounds());
    EXPECT_EQ(cell->iconImageView->tintColor(), kit::Color::systemGray());
    const kit::Color inherited = cell->contentView()->tintColor();
    const struct {
        IconCellViewModel model;
        const char *icon;
        std::optional<kit::Color> tint;  // none: the inherited tint
        bool discHidden;
        std::optional<kit::Color> disc;  // checked when shown
    } rows[] = {
        {{QString("heart"), true, QString("p4color1")}, "heart", asset("p4color1"), false, asset("p4color1")},
        {{QString("heart"), true, std::nullopt}, "heart", kit::Color::systemGray(), true, {}},
        {{QString("star"), false, QString("p4color1")}, "star", kit::Color::systemGray(), true, {}},
        {{std::nullopt, false, std::nullopt}, "tag", kit::Color::systemGray(), true, {}},
        {{std::nullopt, true, QString("p9color0")}, "tag", asset("p9color0"), false, asset("p9color0")},
        {{QString("bell"), true, QString("no-such-colour")}, "bell", std::nullopt, false, kit::Color::clear()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.icon);
        IconCellBinding(row.model).bind(*cell);
        finishIconLoads(*clock);
        EXPECT_EQ(requestedIconName(*cell->iconImageView), QString::fromLatin1(row.icon));
        EXPECT_EQ(imageName(*cell->iconImageView), QString::fromLatin1(row.icon));
        EXPECT_EQ(cell->iconImageView->tintColor(), row.tint.value_or(inherited));
        EXPECT_EQ(cell->selectedView->isHidden(), row.discHidden);
        if (!row.discHidden)
            EXPECT_EQ(cell->selectedView->backgroundColor(), row.disc);
    }
}

TEST_F(PickerCells, AReusedIconCellEndsOnTheIconOfItsLastBindWhenLoadsFinishOutOfOrder)
{
    dispatch::ScopedVirtualClock clock;
    IconsFeather::imageCache().removeAllObjects();
    QSemaphore releaseFirst;
    IconsFeather::setLoader([&](const QString &name) {
        if (name == QLatin1String("anchor"))
            releaseFirst.acquire();
        return kit::Image::named(name);
    });
    std::unique_ptr<IconCell> cell(kit::View::loadFromNib<IconCell>());
    IconCellBinding({QString("anchor"), true, QString("p1color1")}).bind(*cell);
    cell->prepareForReuse();
    IconCellBinding({QString("globe"), false, std::nullopt}).bind(*cell);
    QElapsedTimer waited;
    waited.start();
    while (clock->pendingCount() < 1 && waited.elapsed() < 60000)
        QThread::yieldCurrentThread();
    clock->runPending();
    releaseFirst.release();
    finishIconLoads(*clock);
    EXPECT_EQ(imageName(*cell->iconImageView), QStringLiteral("globe"));
    EXPECT_EQ(cell->iconImageView->tintColor(), kit::Color::systemGray());
    EXPECT_TRUE(cell->selectedView->isHidden());
    IconsFeather::imageCache().removeAllObjects();
}

// ---------------------------------------------------------------- footer line

TEST_F(PickerCells, SeparatorFooterIsRegisteredAsTheSectionFooterAndDrawnInTheSeparatorColour)
{
    EXPECT_EQ(SeparatorViewBinding::elementKind(), kit::CollectionView::elementKindSectionFooter);
    kit::CollectionView view(std::make_unique<kit::CollectionViewFlowLayout>());
    registerSupplementaryNibBindings(view, {supplementaryBindingType<SeparatorViewBinding>()});
    kit::CollectionReusableView *footer = dequeueSupplementaryView(view, SeparatorViewBinding{}, kit::IndexPath{0, 0});
    auto *separator = dynamic_cast<SeparatorView *>(footer);
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->reuseIdentifier(), QStringLiteral("SeparatorView"));
    EXPECT_EQ(separator->backgroundColor(), asset("separator"));
}

// ---------------------------------------------------------------- programming errors

TEST_F(PickerCells, ACellWhoseNibLeftAnOutletUnconnectedStopsTheProgram)
{
    EXPECT_DEATH({ TitleCheckCell cell; cell.awakeFromNib(); }, "Outlet TitleCheckCell.titleLabel is not connected");
    EXPECT_DEATH({ ListPreviewCell cell; cell.awakeFromNib(); }, "Outlet ListPreviewCell.iconView is not connected");
    EXPECT_DEATH({ CircleCell cell; CircleCellBinding({QString("p0color0"), true}).bind(cell); },
                 "Outlet CircleCell.checkmarkImageView is not connected");
    EXPECT_DEATH({ IconCell cell; cell.awakeFromNib(); }, "Outlet IconCell.selectedView is not connected");
}

// ---------------------------------------------------------------- identifiers

TEST_F(PickerCells, NibLoadedCellsNameThemselvesAndTheirOutletsOnceIdentifiersAreOn)
{
    const celltest::ScopedIdentifiers identifiersOn;
    const auto identifiers = &celltest::objectNames;
    auto *title = kit::View::loadFromNib<TitleCheckCell>();
    EXPECT_EQ(identifiers(title, {title->titleLabel, title->checkImageView}),
              (QStringList{"TitleCheckCell", "TitleCheckCell.titleLabel", "TitleCheckCell.checkImageView"}));
    auto *priority = kit::View::loadFromNib<IconTitleCheckCell>();
    EXPECT_EQ(identifiers(priority, {priority->iconView, priority->titleLabel, priority->checkImageView}),
              (QStringList{"IconTitleCheckCell", "IconTitleCheckCell.iconView", "IconTitleCheckCell.titleLabel",
                           "IconTitleCheckCell.checkImageView"}));
    auto *list = kit::View::loadFromNib<ListPreviewCell>();
    EXPECT_EQ(identifiers(list, {list->iconView, list->titleLabel, list->checkImageView}),
              (QStringList{"ListPreviewCell", "ListPreviewCell.iconView", "ListPreviewCell.titleLabel",
                           "ListPreviewCell.checkImageView"}));
    auto *circle = kit::View::loadFromNib<CircleCell>();
    EXPECT_EQ(identifiers(circle, {circle->checkmarkImageView}), (QStringList{"CircleCell", "CircleCell.checkmarkImageView"}));
    auto *icon = kit::View::loadFromNib<IconCell>();
    EXPECT_EQ(identifiers(icon, {icon->selectedView, icon->iconImageView, icon->circleView}),
              (QStringList{"IconCell", "IconCell.selectedView", "IconCell.iconImageView", "IconCell.circleView"}));
}

}  // namespace
