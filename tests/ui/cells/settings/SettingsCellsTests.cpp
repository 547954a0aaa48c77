/*
 * Checks the settings rows by binding view models to cells and reading the cells' outlets
 * afterwards. Cells come either from the fixture's table, which picks the nib from the binding, or
 * straight from a nib when a test needs to own or place them. Taps and flips travel from the tile
 * or switch to a recorder that plays the row's owner. Tests of taps first put the cell in the
 * fixture's host window, because their clicks need a native window. Rebinding a theme row replaces
 * its tiles, so tile pointers are fetched again after a bind.
 */
#include "platform/foundation/Console.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/application/SystemAppearance.h"
#include "platform/kit/lists/TableView.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/cells/settings/RadioCell.h"
#include "ui/cells/settings/SettingsCell.h"
#include "ui/cells/settings/SettingsCellNibs.h"
#include "ui/cells/settings/SwitchSettingsCell.h"
#include "ui/cells/settings/ThemeCell.h"
#include "ui/cells/settings/ThemeItemView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// A null image gets a printable name, so a missing image fails the comparison with a readable
// message and no null pointer is followed.
QString imageName(const kit::ImagePtr &image)
{
    return image ? image->name() : QStringLiteral("<none>");
}

// Plays the owner of a theme row. It logs the theme first and then runs the optional hook, so a
// test can rebind the cell while the tap is still being delivered.
class ThemeRecorder : public ThemeCellDelegate {
public:
    std::vector<ThemeAppearance> selected;
    std::function<void(ThemeAppearance)> then;
    void didSelectTheme(ThemeAppearance theme) override
    {
        selected.push_back(theme);
        if (then)
            then(theme);
    }
};

// The callback carries no on or off value, so the number of flips is all an owner can learn from
// it.
class ToggleRecorder : public SwitchSettingsCellDelegate {
public:
    int toggles = 0;
    void didToggle() override { ++toggles; }
};

class SettingsCells : public ::testing::Test {
protected:
    // The style is pinned to light so that appearance does not depend on the machine. The nibs and
    // the table's binding types must both be in place before a test dequeues a cell.
    void SetUp() override
    {
        kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
        registerSettingsCellNibs();
        registerNibBindings(table, {cellBindingType<SettingsCellBinding>(), cellBindingType<SwitchSettingsCellBinding>(),
                                    cellBindingType<RadioCellBinding>(), cellBindingType<ThemeCellBinding>()});
    }

    // Returns a cell that the binding has already filled. A cell of another class becomes null in
    // the cast and is recorded as a failure here.
    template <typename Cell>
    Cell *dequeue(const ICellAnyBinding &binding, int row = 0)
    {
        auto *cell = dynamic_cast<Cell *>(dequeueReusableCell(table, binding, {0, row}));
        EXPECT_NE(cell, nullptr);
        return cell;
    }

    // Keeps the order of the stack. An arranged view that is not a tile stays in the list as null,
    // so the size still counts it. The pointers are good only until the next bind of the cell.
    static std::vector<ThemeItemView *> tiles(const ThemeCell &cell)
    {
        std::vector<ThemeItemView *> list;
        for (QWidget *w : cell.stackView->arrangedSubviews())
            list.push_back(dynamic_cast<ThemeItemView *>(w));
        return list;
    }

    // A click as the pointer makes it: through the window, so views that take no
    // touches let it pass.
    static void clickThroughWindow(QWidget *target)
    {
        // windowHandle is null until the native window exists, so showInWindow has to run before
        // any click.
        QWindow *window = target->window()->windowHandle();
        ASSERT_NE(window, nullptr);
        const QPoint at = target->mapTo(target->window(), target->rect().center());
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
    }

    // Puts the cell in a window so clicks go through hit testing. The window owns the cell.
    void showInWindow(kit::TableViewCell *cell)
    {
        host.resize(480, 150);
        host.addSubview(cell);
        cell->setFrame(QRectF(0, 0, 480, 150));
        host.show();
        cell->layoutIfNeeded();
        // Delivers the pending show and layout events, so the positions that clicks are computed
        // from are final.
        QCoreApplication::processEvents();
    }

    kit::TableView table;
    kit::View host;
};

// Exactly one of the two is selected: lightAndDark() selects Light, and lightAndDark(false, false)
// selects Dark. The first argument disables the whole row.
ThemeCellViewModel lightAndDark(bool isDisabled = false, bool lightSelected = true)
{
    return {isDisabled, {{"Light", ThemeAppearance::systemLight, lightSelected}, {"Dark", ThemeAppearance::systemDark, !lightSelected}}};
}

// ---------------------------------------------------------------- registration

TEST_F(SettingsCells, EveryBindingDequeuesItsOwnNibUnderItsClassName)
{
    // Default-constructed bindings are enough, because only the class and reuse identifier of the
    // cell are compared, not its content.
    const std::pair<const ICellAnyBinding *, QString> cells[] = {
        {new SettingsCellBinding, "SettingsCell"},
        {new SwitchSettingsCellBinding, "SwitchSettingsCell"},
        {new RadioCellBinding, "RadioCell"},
        {new ThemeCellBinding, "ThemeCell"},
    };
    int row = 0;
    for (const auto &[binding, name] : cells) {
        kit::TableViewCell *cell = dequeueReusableCell(table, *binding, {0, row++});
        ASSERT_NE(cell, nullptr) << name.toStdString();
        EXPECT_EQ(cell->reuseIdentifier(), name);
        EXPECT_TRUE(binding->dynamicCellAnyType().isInstance(cell));
        delete binding;
    }
    // The tile is no table cell and has no binding in this table, so its nib is looked up in the
    // registry directly.
    EXPECT_TRUE(kit::NibRegistry::shared().hasNib(QStringLiteral("ThemeItemView")));
}

TEST_F(SettingsCells, ANibWithoutAnOutletStopsTheProgram)
{
    // EXPECT_DEATH runs the block in a child process, so the replacement nib never reaches the
    // registry that later tests use. The factory returns a bare tile with no outlets connected,
    // and the message is matched against what the child writes to stderr.
    EXPECT_DEATH(
        {
            kit::NibRegistry::shared().registerNib(QStringLiteral("ThemeItemView"), [] { return new ThemeItemView; });
            kit::View::loadFromNib<ThemeItemView>();
        },
        "ThemeItemView: an outlet is not connected");
}

// ---------------------------------------------------------------- rows

TEST_F(SettingsCells, SettingsAndRadioRowsShowTheirMarksExactlyAsAsked)
{
    struct Case {
        bool isChecked, isChevron;
    };
    // All four combinations are tried, which shows that neither mark depends on the other.
    // isHidden reads the widget's own flag and so works although the table is never shown, where
    // isVisible would be false throughout.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(QStringLiteral("checked %1 chevron %2").arg(c.isChecked).arg(c.isChevron).toStdString());
        auto *settings = dequeue<SettingsCell>(SettingsCellBinding({"Rate the app", c.isChecked, c.isChevron, 3}));
        EXPECT_EQ(settings->titleLabel->text(), QStringLiteral("Rate the app"));
        EXPECT_EQ(settings->checkImageView->isHidden(), !c.isChecked);
        EXPECT_EQ(settings->chevronImageView->isHidden(), !c.isChevron);
        auto *radio = dequeue<RadioCell>(RadioCellBinding({"By due date", c.isChecked}), 1);
        EXPECT_EQ(radio->titleLabel->text(), QStringLiteral("By due date"));
        EXPECT_EQ(radio->checkImageView->isHidden(), !c.isChecked);
    }
    // One cell reused: checked, then not.
    auto *radio = dequeue<RadioCell>(RadioCellBinding({"Manual", true}));
    // The bind must write the hidden state in both directions. One that only revealed the mark
    // would leave the check from "Manual" on the reused row.
    RadioCellBinding({"Title", false}).bind(*radio);
    EXPECT_TRUE(radio->checkImageView->isHidden());
    EXPECT_EQ(radio->titleLabel->text(), QStringLiteral("Title"));
}

TEST_F(SettingsCells, RowsShareTheirLookAndTheIdiomsFont)
{
    for (const auto &[idiom, size] : {std::pair{kit::UserInterfaceIdiom::pad, 17.0}, std::pair{kit::UserInterfaceIdiom::phone, 15.0}}) {
        SCOPED_TRACE(int(idiom));
        // The override is set before the cells load and lasts for the iteration, so it applies
        // whenever the font size is chosen: 17 points on pad, 15 on phone.
        kit::ScopedIdiom scoped(idiom);
        std::unique_ptr<SettingsCell> settings(kit::View::loadFromNib<SettingsCell>());
        std::unique_ptr<RadioCell> radio(kit::View::loadFromNib<RadioCell>());
        std::unique_ptr<SwitchSettingsCell> toggle(kit::View::loadFromNib<SwitchSettingsCell>());
        for (const kit::Label *title : {settings->titleLabel.data(), radio->titleLabel.data(), toggle->titleLabel.data()}) {
            EXPECT_EQ(title->font().fontName(), QStringLiteral("AvenirNext-Medium"));
            EXPECT_DOUBLE_EQ(title->font().pointSize(), size);
            EXPECT_EQ(title->textColor(), *kit::Color::named("textColor"));
            // Nothing has been bound yet, so any placeholder text left in a nib would show up
            // here.
            EXPECT_EQ(title->text(), QString());
        }
        for (const kit::TableViewCell *cell : {static_cast<kit::TableViewCell *>(settings.get()), static_cast<kit::TableViewCell *>(radio.get())}) {
            EXPECT_EQ(cell->separatorInset(), (kit::EdgeInsets{0, 24, 0, 0}));
            EXPECT_EQ(cell->selectionStyle(), kit::TableViewCell::SelectionStyle::none);
            EXPECT_FALSE(cell->clipsToBounds());
        }
        for (const kit::ImageView *check : {settings->checkImageView.data(), radio->checkImageView.data()}) {
            EXPECT_EQ(imageName(check->image()), QStringLiteral("check-small"));
            EXPECT_TRUE(check->image()->isTemplate());
            EXPECT_EQ(check->tintColor(), kit::Color::systemGreen());
        }
        EXPECT_EQ(imageName(settings->chevronImageView->image()), QStringLiteral("chevron-right-small"));
        EXPECT_EQ(settings->chevronImageView->tintColor(), kit::Color::systemGray());
        EXPECT_EQ(radio->backgroundColor(), kit::Color::secondarySystemFill());
    }
}

TEST_F(SettingsCells, TheChevronPointsTheOtherWayInRightToLeftLayouts)
{
    std::unique_ptr<SettingsCell> leftToRight(kit::View::loadFromNib<SettingsCell>());
    // The direction is global to the application, so it is changed only around this load and put
    // back before any assertion can leave the test. The image is inspected after that, which shows
    // that its direction was settled while the cell loaded.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    std::unique_ptr<SettingsCell> rightToLeft(kit::View::loadFromNib<SettingsCell>());
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    const kit::ImagePtr forward = leftToRight->chevronImageView->image();
    const kit::ImagePtr backward = rightToLeft->chevronImageView->image();
    ASSERT_TRUE(forward && backward);
    EXPECT_TRUE(backward->isTemplate());
    EXPECT_EQ(rightToLeft->chevronImageView->tintColor(), kit::Color::systemGray());
    const QSize pixels(48, 48);
    const QImage expected = forward->render(pixels, Qt::black).mirrored(true, false);
    // Images of different formats do not compare equal, so the format is aligned first and the
    // comparison is about pixels.
    EXPECT_EQ(backward->render(pixels, Qt::black).convertToFormat(expected.format()), expected);
    // Guards the check above: with a symmetrical chevron, the mirrored and plain images would
    // match and prove nothing.
    EXPECT_NE(forward->render(pixels, Qt::black), expected);
}

// ---------------------------------------------------------------- switch row

TEST_F(SettingsCells, FlippingTheSwitchReportsTheFlipWithoutItsState)
{
    auto owner = std::make_shared<ToggleRecorder>();
    auto *cell = dequeue<SwitchSettingsCell>(SwitchSettingsCellBinding({"Use system setting", true, std::nullopt}, owner));
    EXPECT_EQ(cell->titleLabel->text(), QStringLiteral("Use system setting"));
    EXPECT_TRUE(cell->switcher->isOn());
    EXPECT_EQ(owner->toggles, 0);  // binding is not a flip

    // mouseClick without a position aims at the centre of the widget, so the switch is given a
    // definite size here and the click does not rely on layout.
    cell->switcher->resize(51, 31);
    QTest::mouseClick(cell->switcher, Qt::LeftButton);
    EXPECT_EQ(owner->toggles, 1);
    QTest::mouseClick(cell->switcher, Qt::LeftButton);
    EXPECT_EQ(owner->toggles, 2);

    // The owner decides: rebinding with the stored value puts the switch back.
    SwitchSettingsCellBinding({"Use system setting", true, std::nullopt}, owner).bind(*cell);
    EXPECT_TRUE(cell->switcher->isOn());

    // Without an owner, or once it is gone, a flip goes nowhere.
    SwitchSettingsCellBinding({"Use system setting", false, std::nullopt}, nullptr).bind(*cell);
    QTest::mouseClick(cell->switcher, Qt::LeftButton);
    auto shortLived = std::make_shared<ToggleRecorder>();
    SwitchSettingsCellBinding({"Use system setting", false, std::nullopt}, shortLived).bind(*cell);
    // The weak pointer shows that neither the binding nor the cell keeps its owner alive: the
    // recorder dies at reset although the cell is still bound to it.
    std::weak_ptr<ToggleRecorder> watch = shortLived;
    shortLived.reset();
    QTest::mouseClick(cell->switcher, Qt::LeftButton);
    EXPECT_TRUE(watch.expired());
    // Still 2, so the two flips after rebinding did not reach the first owner. Each bind replaces
    // the owner, also when the new one is null.
    EXPECT_EQ(owner->toggles, 2);
}

// A binding without a colour leaves the switch's on-state colour as it was, also one an earlier
// bind gave a reused row.
TEST_F(SettingsCells, SwitchColourChangesOnlyWhenTheBindingNamesOne)
{
    auto *cell = dequeue<SwitchSettingsCell>(SwitchSettingsCellBinding({"Automatic", true, std::nullopt}));
    EXPECT_EQ(cell->switcher->onTintColor(), std::nullopt);
    SwitchSettingsCellBinding({"Automatic", true, QStringLiteral("p3color2")}).bind(*cell);
    EXPECT_EQ(cell->switcher->onTintColor(), kit::Color::named("p3color2"));
    SwitchSettingsCellBinding({"Automatic", true, std::nullopt}).bind(*cell);
    EXPECT_EQ(cell->switcher->onTintColor(), kit::Color::named("p3color2"));
    // The colour survives the reuse step as well, so a row that must show a particular colour has
    // to name it in its own binding.
    cell->prepareForReuse();
    SwitchSettingsCellBinding({"Automatic", false, std::nullopt}).bind(*cell);
    EXPECT_EQ(cell->switcher->onTintColor(), kit::Color::named("p3color2"));
    SwitchSettingsCellBinding({"Automatic", true, QStringLiteral("p1color3")}).bind(*cell);
    EXPECT_EQ(cell->switcher->onTintColor(), kit::Color::named("p1color3"));
}

// ---------------------------------------------------------------- theme row

TEST_F(SettingsCells, ThemeRowBuildsOneStyledTilePerItemInOrder)
{
    auto *cell = dequeue<ThemeCell>(ThemeCellBinding(lightAndDark()));
    EXPECT_EQ(cell->selectionStyle(), kit::TableViewCell::SelectionStyle::none);
    EXPECT_EQ(cell->separatorInset(), (kit::EdgeInsets{0, 24, 0, 0}));
    EXPECT_DOUBLE_EQ(cell->stackView->spacing(), 24);
    EXPECT_TRUE(cell->isUserInteractionEnabled());
    const auto row = tiles(*cell);
    ASSERT_EQ(row.size(), 2u);

    ThemeItemView *light = row[0];
    EXPECT_EQ(light->titleLabel->text(), QStringLiteral("Light"));
    EXPECT_EQ(light->theme, ThemeAppearance::systemLight);
    EXPECT_EQ(light->containerView->backgroundColor(), kit::Color::named("theme-sun-bg"));
    EXPECT_EQ(imageName(light->imageView->image()), QStringLiteral("theme-sun"));
    EXPECT_EQ(light->imageView->tintColor(), *kit::Color::named("theme-sun"));
    EXPECT_TRUE(light->button->isSelected());
    EXPECT_EQ(imageName(light->button->currentImage()), QStringLiteral("circle-small-selected"));
    EXPECT_DOUBLE_EQ(light->alpha(), 1.0);

    ThemeItemView *dark = row[1];
    EXPECT_EQ(dark->titleLabel->text(), QStringLiteral("Dark"));
    EXPECT_EQ(dark->containerView->backgroundColor(), kit::Color::blackColor());
    EXPECT_EQ(imageName(dark->imageView->image()), QStringLiteral("theme-moon"));
    EXPECT_EQ(dark->imageView->tintColor(), kit::Color::whiteColor());
    EXPECT_FALSE(dark->button->isSelected());
    EXPECT_EQ(imageName(dark->button->currentImage()), QStringLiteral("circle-small"));

    for (const ThemeItemView *tile : row) {
        EXPECT_DOUBLE_EQ(tile->stackView->spacing(), 8);
        EXPECT_EQ(tile->titleLabel->font().fontName(), QStringLiteral("AvenirNext-Medium"));
        EXPECT_DOUBLE_EQ(tile->titleLabel->font().pointSize(), 15);
        EXPECT_EQ(tile->titleLabel->textColor(), kit::Color::secondaryLabel());
        EXPECT_TRUE(tile->containerView->clipsToBounds());
        EXPECT_DOUBLE_EQ(tile->containerView->cornerRadius(), 20);
        EXPECT_EQ(tile->button->tintColor(), *kit::Color::named("textColor"));
        // The circle only displays the selection. It takes no touches, so it cannot swallow a tap
        // meant for the tile.
        EXPECT_FALSE(tile->button->isUserInteractionEnabled());
    }
}

TEST_F(SettingsCells, RebindingReplacesEveryTileAndAllowsAnyNumberSelected)
{
    auto *cell = dequeue<ThemeCell>(ThemeCellBinding(lightAndDark()));
    // QPointer turns null when its object is destroyed, which lets the end of the test tell a
    // deleted tile from one that was merely taken out of the stack.
    const QPointer<ThemeItemView> old = tiles(*cell)[0];

    ThemeCellBinding({false, {{"Dark", ThemeAppearance::systemDark, true}}}).bind(*cell);
    auto row = tiles(*cell);
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]->titleLabel->text(), QStringLiteral("Dark"));
    EXPECT_NE(row[0], old.data());
    // Counts all subviews, not just arranged ones, because a tile dropped from the arrangement but
    // still parented to the stack would remain on screen.
    EXPECT_EQ(cell->stackView->subviews().size(), 1);

    // Nothing enforces one choice.
    ThemeCellBinding({false, {{"Light", ThemeAppearance::systemLight, true}, {"Dark", ThemeAppearance::systemDark, true}}}).bind(*cell);
    row = tiles(*cell);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_TRUE(row[0]->button->isSelected());
    EXPECT_TRUE(row[1]->button->isSelected());

    ThemeCellBinding({false, {}}).bind(*cell);
    EXPECT_TRUE(tiles(*cell).empty());
    EXPECT_TRUE(cell->stackView->subviews().isEmpty());
    // Deferred deletions wait for an event loop, and none is running here, so they are sent
    // explicitly before the old tile is expected to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
}

TEST_F(SettingsCells, TappingATileReportsItsThemeEveryTime)
{
    // Loaded from the nib and not dequeued, because showInWindow hands the cell over to the host.
    auto *cell = kit::View::loadFromNib<ThemeCell>();
    auto owner = std::make_shared<ThemeRecorder>();
    ThemeCellBinding(lightAndDark(), owner).bind(*cell);
    showInWindow(cell);
    clickThroughWindow(tiles(*cell)[1]->containerView);
    clickThroughWindow(tiles(*cell)[0]->containerView);
    clickThroughWindow(tiles(*cell)[0]->containerView);  // the selected one again
    EXPECT_EQ(owner->selected,
              (std::vector{ThemeAppearance::systemDark, ThemeAppearance::systemLight, ThemeAppearance::systemLight}));
    // The tile changes no circle of its own.
    EXPECT_FALSE(tiles(*cell)[1]->button->isSelected());

    // The owner rebinds from inside the tap, as the appearance screen does.
    owner->then = [&](ThemeAppearance theme) { ThemeCellBinding(lightAndDark(false, theme == ThemeAppearance::systemLight), owner).bind(*cell); };
    // The tap on tile 1 reports systemDark, the comparison with systemLight is false, and the row
    // is rebuilt with Dark selected and Light not.
    clickThroughWindow(tiles(*cell)[1]->containerView);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(tiles(*cell).size(), 2u);
    EXPECT_TRUE(tiles(*cell)[1]->button->isSelected());
    EXPECT_FALSE(tiles(*cell)[0]->button->isSelected());
}

TEST_F(SettingsCells, ADisabledThemeRowIsDimmedAndTakesNoTaps)
{
    auto *cell = kit::View::loadFromNib<ThemeCell>();
    auto owner = std::make_shared<ThemeRecorder>();
    ThemeCellBinding(lightAndDark(true), owner).bind(*cell);
    showInWindow(cell);
    EXPECT_FALSE(cell->isUserInteractionEnabled());
    for (ThemeItemView *tile : tiles(*cell)) {
        EXPECT_DOUBLE_EQ(tile->alpha(), 0.5);
        // The click goes through the window and not straight to the tile, since it is the
        // interaction flag on the enclosing cell that has to stop it.
        clickThroughWindow(tile->containerView);
    }
    EXPECT_TRUE(owner->selected.empty());

    ThemeCellBinding(lightAndDark(false), owner).bind(*cell);
    // The bind has just built new tiles, and their layout must be processed before a click
    // position can be taken from them.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(tiles(*cell)[0]->alpha(), 1.0);
    clickThroughWindow(tiles(*cell)[0]->containerView);
    EXPECT_EQ(owner->selected, std::vector{ThemeAppearance::systemLight});
}

TEST_F(SettingsCells, AnUnspecifiedTileStaysPlainSaysSoAndStillReports)
{
    QStringList console;
    foundation::setPrintSink([&](const QString &line) { console << line; });
    auto owner = std::make_shared<ThemeRecorder>();
    auto *cell = kit::View::loadFromNib<ThemeCell>();
    ThemeCellBinding({false, {{"System", ThemeAppearance::unspecified, false}}}, owner).bind(*cell);
    // The sink writes to a local list, so it is removed before that list goes out of scope.
    // Removing it right after the bind also limits the captured output to what binding printed.
    foundation::setPrintSink(nullptr);
    showInWindow(cell);
    EXPECT_EQ(console, QStringList{"unspecified"});
    ThemeItemView *tile = tiles(*cell).at(0);
    EXPECT_EQ(tile->containerView->backgroundColor(), std::nullopt);
    EXPECT_EQ(tile->imageView->image(), nullptr);
    clickThroughWindow(tile->containerView);
    EXPECT_EQ(owner->selected, std::vector{ThemeAppearance::unspecified});

    // A tile that was never given a theme, or whose owner is gone, reports nothing.
    std::unique_ptr<ThemeItemView> bare(kit::View::loadFromNib<ThemeItemView>());
    // This tile has an owner but no theme, so the first itemSelected has nothing to report.
    bare->delegate = owner;
    bare->resize(140, 120);
    bare->itemSelected();
    auto gone = std::make_shared<ThemeRecorder>();
    bare->delegate = gone;
    bare->setTheme(ThemeAppearance::systemDark);
    // Now the theme is set but the owner has gone, so the second call just has to return. The
    // final count of 1 is the earlier tap on the unspecified tile.
    gone.reset();
    bare->itemSelected();
    EXPECT_EQ(owner->selected.size(), 1u);
}

}  // namespace
