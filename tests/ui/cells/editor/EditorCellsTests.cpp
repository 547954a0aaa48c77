/*
 * Loads the editor's table cells from their nibs, fills them through bind() and checks what their
 * outlets then show. In the other direction, simulated key presses go to the embedded controls,
 * and small recorder delegates collect what the cells report. The fixture registers the nibs and
 * supplies a virtual clock, which a test must advance before a turned wheel reports its row.
 * Several tests bind one cell again and again, so their cases build on each other and cannot be
 * reordered freely.
 */
#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/text/FontMetrics.h"
#include "platform/kit/application/Screen.h"
#include "platform/kit/lists/TableView.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/cells/common/DirectionalImageView.h"
#include "ui/cells/editor/CustomRepeatCellBinding.h"
#include "ui/cells/editor/DatePickerCellBinding.h"
#include "ui/cells/editor/EditorCellNibs.h"
#include "ui/cells/editor/InfoCellBinding.h"
#include "ui/cells/editor/PickerCellBinding.h"
#include "ui/cells/editor/RepeatPreviewCellBinding.h"

#include "tests/ui/cells/support/CellTestSupport.h"

#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <QTest>

#include <memory>

using foundation::Date;

namespace {

using celltest::imageName;
using celltest::ScopedTextScale;

// Monday 15 June 2026, 08:00 UTC. The next constant adds 5 h 30 min, giving 13:30 UTC on the same
// day.
const Date monday = Date::fromSecondsSince1970(1'781'510'400.0);  // the virtual clock's start
const Date later = monday.addingTimeInterval(5 * 3600 + 30 * 60);

// Keeps the reported dates in order, so a test can check both how many reports came and what they
// held.
struct DateRecorder : DatePickerCellDelegate {
    std::vector<Date> dates;
    void didChangeDate(Date date) override { dates.push_back(date); }
};

// Same recording as above, kept as its own type because the repeat row reports through a different
// delegate interface.
struct RepeatDateRecorder : RepeatPreviewCellDelegate {
    std::vector<Date> dates;
    void didChangeDate(Date date) override { dates.push_back(date); }
};

// Stores the cell's address only to compare identity; the pointer is good for as long as the test
// keeps that cell alive.
struct WheelRecorder : PickerCellDelegate {
    std::vector<std::pair<int, PickerCell *>> selections;
    void didSelectItem(int row, PickerCell &cell) override { selections.emplace_back(row, &cell); }
};

// The user nudges a time picker by one step of its current section.
void stepPickerAsUser(kit::DatePicker &picker)
{
    // The key goes to the inner editor, so the change takes the path of real input. Setting the
    // date in code would not do, since that is expected to report nothing.
    QTest::keyClick(picker.editor(), Qt::Key_Up);
}

// Googletest builds a new fixture for each test, so every test starts with its own clock.
// Registration runs again before each one and therefore has to tolerate being repeated in the same
// process.
class EditorCells : public ::testing::Test {
protected:
    void SetUp() override { registerEditorCellNibs(); }
    dispatch::ScopedVirtualClock clock;
};

// ---------------------------------------------------------------- set-up

TEST_F(EditorCells, RowsAreStyledOnLoadForTheIdiomOfThatMoment)
{
    // The scale enlarges the two text styles by different factors, 17 to 34 (twice) and 15 to 45
    // (three times). The resulting size therefore tells which style a label uses: body on the pad,
    // footnote on the phone.
    ScopedTextScale scale;
    const struct {
        kit::UserInterfaceIdiom idiom;
        double rowSize;  // 17 scaled for body, or 15 scaled for footnote
    } idioms[] = {{kit::UserInterfaceIdiom::pad, 34}, {kit::UserInterfaceIdiom::phone, 45}};
    const kit::EdgeInsets separator{0, 24, 0, 0};
    const kit::Color textColor = *kit::Color::named("textColor");
    for (const auto &idiom : idioms) {
        // Must be in force before the nibs are loaded below, because the cells choose their fonts
        // while loading. Each pass loads new cells for the same reason.
        kit::ScopedIdiom scoped(idiom.idiom);
        SCOPED_TRACE(int(idiom.idiom));

        std::unique_ptr<DatePickerCell> date(kit::View::loadFromNib<DatePickerCell>());
        EXPECT_FALSE(date->clipsToBounds());
        EXPECT_EQ(date->selectionStyle(), kit::TableViewCell::SelectionStyle::none);
        EXPECT_EQ(date->separatorInset(), separator);
        EXPECT_TRUE(date->datePicker->editor()->alignment() & Qt::AlignLeading);

        std::unique_ptr<PickerCell> wheel(kit::View::loadFromNib<PickerCell>());
        // The cell serves its own wheel as data source and as delegate. The casts select the
        // matching base part of the cell, so that addresses of the same type are compared.
        EXPECT_EQ(wheel->pickerView->dataSource().get(), static_cast<kit::PickerViewDataSource *>(wheel.get()));
        EXPECT_EQ(wheel->pickerView->delegate().get(), static_cast<kit::PickerViewDelegate *>(wheel.get()));
        EXPECT_TRUE(wheel->items.isEmpty());

        std::unique_ptr<InfoCell> info(kit::View::loadFromNib<InfoCell>());
        EXPECT_EQ(info->contentView()->backgroundColor(), kit::Color::secondarySystemFill());
        EXPECT_EQ(info->selectionStyle(), kit::TableViewCell::SelectionStyle::none);
        EXPECT_EQ(info->titleLabel->font().fontName(), QStringLiteral("AvenirNext-Medium"));
        // Unlike the row titles below, this size does not follow idiom.rowSize: 15 scaled to 45 is
        // expected on the pad as well.
        EXPECT_DOUBLE_EQ(info->titleLabel->font().pointSize(), 45) << "footnote on every idiom";
        EXPECT_EQ(info->titleLabel->textColor(), kit::Color::secondaryLabel());
        EXPECT_EQ(info->titleLabel->numberOfLines(), 0);

        std::unique_ptr<RepeatPreviewCell> repeat(kit::View::loadFromNib<RepeatPreviewCell>());
        EXPECT_FALSE(repeat->clipsToBounds());
        EXPECT_EQ(repeat->selectionStyle(), kit::TableViewCell::SelectionStyle::none);
        EXPECT_EQ(repeat->separatorInset(), separator);
        EXPECT_DOUBLE_EQ(repeat->titleLabel->font().pointSize(), idiom.rowSize);
        EXPECT_EQ(repeat->titleLabel->textColor(), textColor);
        EXPECT_TRUE(repeat->titleLabel->text().isEmpty());
        // Both icons are template images, which are drawn in the view's tint, so the tint checks
        // are what fix their visible colours.
        EXPECT_EQ(imageName(*repeat->checkImageView), QStringLiteral("check-small"));
        EXPECT_TRUE(repeat->checkImageView->image()->isTemplate());
        EXPECT_EQ(repeat->checkImageView->tintColor(), kit::Color::systemGreen());
        EXPECT_EQ(imageName(*repeat->chevronImageView), QStringLiteral("chevron-right-small"));
        EXPECT_TRUE(repeat->chevronImageView->image()->isTemplate());
        EXPECT_EQ(repeat->chevronImageView->tintColor(), kit::Color::systemGray());
        EXPECT_TRUE(repeat->datePicker->editor()->alignment() & Qt::AlignLeading);

        std::unique_ptr<CustomRepeatCell> value(kit::View::loadFromNib<CustomRepeatCell>());
        EXPECT_FALSE(value->clipsToBounds());
        EXPECT_EQ(value->selectionStyle(), kit::TableViewCell::SelectionStyle::none);
        EXPECT_DOUBLE_EQ(value->leftTitleLabel->font().pointSize(), idiom.rowSize);
        EXPECT_EQ(value->leftTitleLabel->textColor(), textColor);
        EXPECT_DOUBLE_EQ(value->rightTitleLabel->font().pointSize(), idiom.rowSize);
        EXPECT_EQ(value->rightTitleLabel->textColor(), kit::Color::secondaryLabel());
        EXPECT_TRUE(value->leftTitleLabel->text().isEmpty());
        EXPECT_TRUE(value->rightTitleLabel->text().isEmpty());
    }
}

TEST_F(EditorCells, TextRowsGrowWithTheTextSize)
{
    // Loads new cells on every call, so each measurement uses fonts made for the text scale in
    // force at that moment.
    const auto heights = [] {
        std::unique_ptr<RepeatPreviewCell> repeat(kit::View::loadFromNib<RepeatPreviewCell>());
        std::unique_ptr<CustomRepeatCell> value(kit::View::loadFromNib<CustomRepeatCell>());
        return std::pair(repeat->fittingHeight(375), value->fittingHeight(375));
    };
    // Taken before the scale exists: 52 is the height of both rows at the normal text size and the
    // floor for the comparisons below.
    EXPECT_EQ(heights(), std::pair(52.0, 52.0));
    ScopedTextScale scale;
    const auto [repeat, value] = heights();
    EXPECT_GT(repeat, 52);
    EXPECT_GT(value, 52);
}

TEST_F(EditorCells, TheChevronPointsTheOtherWayInRightToLeftLayouts)
{
    std::unique_ptr<RepeatPreviewCell> cell(kit::View::loadFromNib<RepeatPreviewCell>());
    auto *chevron = dynamic_cast<DirectionalImageView *>(cell->chevronImageView.data());
    ASSERT_NE(chevron, nullptr);
    // A fixed size keeps the two grabbed pictures equal in dimensions, so they can be compared
    // pixel by pixel.
    chevron->resize(24, 24);
    const QImage leftToRight = chevron->grab().toImage();
    EXPECT_FALSE(chevron->isDrawnMirrored());
    // The direction is set on the cell, not on the chevron, so this also checks that the image
    // view picks it up from its parent.
    cell->setLayoutDirection(Qt::RightToLeft);
    EXPECT_TRUE(chevron->isDrawnMirrored());
    const QImage rightToLeft = chevron->grab().toImage();
    // Guards the next check: with a blank or symmetric picture, a chevron that never flipped would
    // pass the mirrored comparison too.
    EXPECT_NE(rightToLeft, leftToRight) << "the arrow is not symmetric";
    EXPECT_EQ(rightToLeft, leftToRight.mirrored(true, false));
}

// ---------------------------------------------------------------- date picker row

TEST_F(EditorCells, DatePickerRowShowsTheDateAndReportsOnlyTheUsersChanges)
{
    auto owner = std::make_shared<DateRecorder>();
    std::unique_ptr<DatePickerCell> cell(kit::View::loadFromNib<DatePickerCell>());
    // The binding is a temporary that is gone after this statement, so whatever the cell needs
    // later for its reports must have been handed over by bind().
    DatePickerCellBinding(owner, {later}).bind(*cell);
    EXPECT_EQ(cell->datePicker->date(), later);
    EXPECT_TRUE(owner->dates.empty()) << "setting the date in code reports nothing";

    stepPickerAsUser(*cell->datePicker);
    ASSERT_EQ(owner->dates.size(), 1u);
    EXPECT_EQ(owner->dates[0], cell->datePicker->date());
    EXPECT_GT(owner->dates[0], later);

    // Rebinding hands the cell the new owner; the old one hears nothing more.
    auto next = std::make_shared<DateRecorder>();
    DatePickerCellBinding(next, {monday}).bind(*cell);
    stepPickerAsUser(*cell->datePicker);
    EXPECT_EQ(owner->dates.size(), 1u);
    // Exactly one report also shows that binding the cell to monday did not itself notify the new
    // owner.
    EXPECT_EQ(next->dates.size(), 1u);
}

// The owner is destroyed when the inner block ends, while the cell lives on. The cell may hold it
// only weakly, or the weak pointer would not expire, and it has to cope with finding nobody to
// tell.
TEST_F(EditorCells, TurningTheDatePickerOfAGoneOwnerDoesNothing)
{
    std::unique_ptr<DatePickerCell> cell(kit::View::loadFromNib<DatePickerCell>());
    std::weak_ptr<DateRecorder> watched;
    {
        auto owner = std::make_shared<DateRecorder>();
        watched = owner;
        DatePickerCellBinding(owner, {later}).bind(*cell);
    }
    EXPECT_TRUE(watched.expired()) << "the cell must not keep its owner alive";
    const Date before = cell->datePicker->date();
    stepPickerAsUser(*cell->datePicker);
    // Shows that the key press really moved the picker, so the handler ran without an owner rather
    // than not at all.
    EXPECT_NE(cell->datePicker->date(), before);
}

// ---------------------------------------------------------------- wheel row

TEST_F(EditorCells, WheelBindingSelectsTheFirstExactMatchOrLeavesTheWheelAlone)
{
    // One cell goes through all the steps. Weekly puts the wheel on row 2, and the next two steps
    // expect 2 only because it was left there. Matching is case-sensitive, so "weekly" finds
    // nothing. In the list 1, 2, 3, 2, 5 the text "2" stands at rows 1 and 3, and the first wins.
    std::unique_ptr<PickerCell> cell(kit::View::loadFromNib<PickerCell>());
    const QStringList frequencies{"Hourly", "Daily", "Weekly", "Monthly", "Yearly"};
    const struct {
        const char *what;
        PickerCellViewModel model;
        int selectedRow;  // what the wheel shows after the bind
    } steps[] = {
        {"a match", {frequencies, QString("Weekly")}, 2},
        {"no selection keeps the row", {frequencies, std::nullopt}, 2},
        {"no match keeps the row", {frequencies, QString("weekly")}, 2},
        {"the first of two equal rows", {{"1", "2", "3", "2", "5"}, QString("2")}, 1},
        {"the last row", {{"1", "2", "3", "2", "5"}, QString("5")}, 4},
        {"empty items", {{}, QString("5")}, -1},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        PickerCellBinding(step.model, nullptr).bind(*cell);
        EXPECT_EQ(cell->items, step.model.items);
        // Count and titles are asked of the wheel, not of the cell, so they show that the wheel
        // has taken in the new items. The ASSERTs end the test before a wrong count can lead the
        // loop to rows that do not exist.
        ASSERT_EQ(cell->pickerView->numberOfComponents(), 1);
        ASSERT_EQ(cell->pickerView->numberOfRowsInComponent(0), step.model.items.size());
        for (int row = 0; row < step.model.items.size(); ++row)
            EXPECT_EQ(cell->pickerView->titleForRow(row, 0), step.model.items[row]);
        EXPECT_EQ(cell->pickerView->selectedRow(0), step.selectedRow);
    }
}

// Asks the cell directly for a row's title, in its role as the wheel's delegate. Size 45 is
// footnote's 15 at the enlarged scale, expected on the pad too, where body text would give 34.
TEST_F(EditorCells, WheelRowsUseTheFootnoteFontOnEveryIdiom)
{
    ScopedTextScale scale;
    for (const auto idiom : {kit::UserInterfaceIdiom::pad, kit::UserInterfaceIdiom::phone}) {
        kit::ScopedIdiom scoped(idiom);
        std::unique_ptr<PickerCell> cell(kit::View::loadFromNib<PickerCell>());
        PickerCellBinding({{"1", "2"}, std::nullopt}, nullptr).bind(*cell);
        const auto title = cell->attributedTitleForRow(*cell->pickerView, 1, 0);
        ASSERT_TRUE(title.has_value());
        EXPECT_EQ(title->string(), QStringLiteral("2"));
        const kit::TextAttributes attributes = title->attributesAt(0);
        ASSERT_TRUE(attributes.font.has_value());
        EXPECT_EQ(attributes.font->fontName(), QStringLiteral("AvenirNext-Medium"));
        EXPECT_DOUBLE_EQ(attributes.font->pointSize(), 45);
        EXPECT_FALSE(attributes.foregroundColor.has_value()) << "the font is the only attribute";
    }
}

TEST_F(EditorCells, SettlingTheWheelTellsTheOwnerTheRowAndTheCell)
{
    auto owner = std::make_shared<WheelRecorder>();
    std::unique_ptr<PickerCell> cell(kit::View::loadFromNib<PickerCell>());
    PickerCellBinding({{"1", "2", "3", "4"}, QString("2")}, owner).bind(*cell);
    // Reports come with a delay, so time has to move on before an empty list means anything.
    clock->advance(1);
    EXPECT_TRUE(owner->selections.empty()) << "selecting in code reports nothing";

    // The wheel starts on row 1, the place of "2", and two presses take it to row 3. A single
    // report with row 3 is expected once the delay has passed; row 2 on the way is not mentioned.
    QTest::keyClick(cell->pickerView, Qt::Key_Down);
    QTest::keyClick(cell->pickerView, Qt::Key_Down);
    EXPECT_TRUE(owner->selections.empty()) << "the wheel is still turning";
    clock->advance(kit::PickerView::settleDelay);
    ASSERT_EQ(owner->selections.size(), 1u);
    EXPECT_EQ(owner->selections[0].first, 3);
    EXPECT_EQ(owner->selections[0].second, cell.get());
}

TEST_F(EditorCells, AnEmptyWheelOrAGoneOwnerHearsNothing)
{
    std::unique_ptr<PickerCell> cell(kit::View::loadFromNib<PickerCell>());
    auto owner = std::make_shared<WheelRecorder>();
    // With no items there is no row to select: the wheel stays at -1 and the key press has nowhere
    // to go, even though this owner is alive.
    PickerCellBinding({{}, std::nullopt}, owner).bind(*cell);
    QTest::keyClick(cell->pickerView, Qt::Key_Down);
    clock->advance(1);
    EXPECT_TRUE(owner->selections.empty());
    EXPECT_EQ(cell->pickerView->selectedRow(0), -1);

    std::weak_ptr<WheelRecorder> watched;
    {
        auto gone = std::make_shared<WheelRecorder>();
        watched = gone;
        PickerCellBinding({{"1", "2"}, std::nullopt}, gone).bind(*cell);
    }
    EXPECT_TRUE(watched.expired());
    QTest::keyClick(cell->pickerView, Qt::Key_Down);
    clock->advance(1);
    // One press ends on row 1, so the wheel went from -1 to row 0 when it received items, although
    // no selection was given. It also shows that the wheel did turn after its owner had gone.
    EXPECT_EQ(cell->pickerView->selectedRow(0), 1);
}

// The custom-repeat table: one wheel row and one value row.
class RuleTable : public kit::TableViewDataSource {
public:
    // Read each time the table asks for a cell. A test changes these models and then calls
    // reloadData() to see the effect.
    PickerCellViewModel wheel;
    CustomRepeatCellViewModel value;
    int numberOfRowsInSection(kit::TableView &, int) override { return 2; }
    // Makes a new binding from the current model on each call. Row 0 is the wheel, bound without
    // an owner, and any other row is the value row, which fits the count of 2 returned above.
    kit::TableViewCell *cellForRowAt(kit::TableView &tv, const kit::IndexPath &p) override
    {
        if (p.row == 0)
            return dequeueReusableCell(tv, PickerCellBinding(wheel, nullptr), p);
        return dequeueReusableCell(tv, CustomRepeatCellBinding(value), p);
    }
};

// The first load selects "5", row 4 of the wheel. The second brings other items and no selection.
// A direct second bind would keep the row, as the wheel binding test shows, but a cell that comes
// back through the table has to start at row 0.
TEST_F(EditorCells, AReusedWheelStartsFromItsTopRowWhenNothingMatches)
{
    auto rows = std::make_shared<RuleTable>();
    rows->wheel = {{"1", "2", "3", "4", "5", "6"}, QString("5")};
    rows->value = {"Every", "5", true};
    kit::TableView table;
    // Both binding types are registered before the table first asks for rows, since cellForRowAt
    // dequeues cells of both.
    registerNibBindings(table, {cellBindingType<PickerCellBinding>(), cellBindingType<CustomRepeatCellBinding>()});
    table.setDataSource(rows);
    table.resize(375, 600);
    table.show();
    table.reloadData();
    auto *wheel = dynamic_cast<PickerCell *>(table.cellForRow({0, 0}));
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->reuseIdentifier(), QStringLiteral("PickerCell"));
    EXPECT_EQ(wheel->pickerView->selectedRow(0), 4);
    auto *value = dynamic_cast<CustomRepeatCell *>(table.cellForRow({0, 1}));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->rightTitleLabel->text(), QStringLiteral("5"));

    rows->wheel = {{"Hourly", "Daily", "Weekly", "Monthly", "Yearly"}, std::nullopt};
    table.reloadData();
    // Looked up again, because after a reload the row may be served by a different cell object
    // than the one found earlier.
    wheel = dynamic_cast<PickerCell *>(table.cellForRow({0, 0}));
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->pickerView->titleForRow(0, 0), QStringLiteral("Hourly"));
    EXPECT_EQ(wheel->pickerView->selectedRow(0), 0) << "nothing of the last row's position survives reuse";
}

// ---------------------------------------------------------------- explanation row

TEST_F(EditorCells, InfoRowWrapsATextOfAnyLengthOnAsManyLinesAsItNeeds)
{
    std::unique_ptr<InfoCell> cell(kit::View::loadFromNib<InfoCell>());
    InfoCellBinding({"Every week"}).bind(*cell);
    const double oneLine = cell->fittingHeight(375);
    EXPECT_EQ(cell->titleLabel->text(), QStringLiteral("Every week"));

    // Forty copies of a 55-character sentence, 2200 characters in all, which is far more than ten
    // lines' worth at a width of 375.
    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("Repeats every 2 weeks on Monday, Wednesday and Friday. ");
    InfoCellBinding({longText}).bind(*cell);
    EXPECT_EQ(cell->titleLabel->text(), longText);
    const double many = cell->fittingHeight(375);
    EXPECT_GT(many, oneLine * 10);
    EXPECT_GT(cell->fittingHeight(200), many) << "a narrower row needs more lines";

    // The cell still holds the long text here, so this checks that an empty string replaces it and
    // is not ignored.
    InfoCellBinding({""}).bind(*cell);
    EXPECT_TRUE(cell->titleLabel->text().isEmpty());
}

// ---------------------------------------------------------------- repeat choice row

TEST_F(EditorCells, RepeatRowShowsItsPickerOnlyWithADateThatIsEnabled)
{
    std::unique_ptr<RepeatPreviewCell> cell(kit::View::loadFromNib<RepeatPreviewCell>());
    // Differs from the first case's date, so that case can pass only if bind() writes the date
    // into the picker.
    cell->datePicker->setDate(monday);
    // The picker is shown only when the model has a date and its last flag is set; otherwise its
    // date is left alone. The daily case offers monday with the flag off, so the picker still
    // holds later from the first case. The last case sets the flag and monday arrives. The check
    // mark follows the first flag and the chevron the second.
    const struct {
        const char *what;
        RepeatPreviewCellViewModel model;
        bool pickerHidden;
        Date pickerDate;
        bool checkHidden, chevronHidden;
    } rows[] = {
        {"hourly and chosen", {"Hourly", true, false, std::nullopt, later, true}, false, later, false, true},
        {"enabled without a date", {"Hourly", true, false, 1, std::nullopt, true}, true, later, false, true},
        {"a date not enabled", {"Daily", false, false, 2, monday, false}, true, later, true, true},
        {"custom and chosen", {"Custom", true, true, std::nullopt, std::nullopt, false}, true, later, false, false},
        {"custom", {"Custom", false, true, std::nullopt, std::nullopt, false}, true, later, true, false},
        {"enabled again", {"Hourly", true, false, std::nullopt, monday, true}, false, monday, false, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        RepeatPreviewCellBinding(nullptr, row.model).bind(*cell);
        EXPECT_EQ(cell->titleLabel->text(), row.model.title);
        EXPECT_EQ(cell->datePicker->isHidden(), row.pickerHidden);
        EXPECT_EQ(cell->datePicker->date(), row.pickerDate) << "a hidden picker keeps its earlier date";
        EXPECT_EQ(cell->checkImageView->isHidden(), row.checkHidden);
        EXPECT_EQ(cell->chevronImageView->isHidden(), row.chevronHidden);
    }
}

TEST_F(EditorCells, RepeatRowReportsTheUsersTimeToItsOwnerAndNothingWithoutOne)
{
    auto owner = std::make_shared<RepeatDateRecorder>();
    std::unique_ptr<RepeatPreviewCell> cell(kit::View::loadFromNib<RepeatPreviewCell>());
    RepeatPreviewCellBinding(owner, {"Hourly", true, false, std::nullopt, later, true}).bind(*cell);
    EXPECT_TRUE(owner->dates.empty());
    stepPickerAsUser(*cell->datePicker);
    ASSERT_EQ(owner->dates.size(), 1u);
    EXPECT_EQ(owner->dates[0], cell->datePicker->date());

    // The weekday rows of a weekly rule are bound without an owner.
    RepeatPreviewCellBinding(nullptr, {"Hourly", true, false, std::nullopt, later, true}).bind(*cell);
    // The same cell had an owner a moment ago. Binding with nullptr must drop it, or this press
    // would add a second entry to its list.
    stepPickerAsUser(*cell->datePicker);
    EXPECT_EQ(owner->dates.size(), 1u);
}

// ---------------------------------------------------------------- value row

TEST_F(EditorCells, ValueRowPushesItsSeparatorPastTheScreenWhenItHasNone)
{
    // Fixes the screen width at 1512, so the expected inset does not depend on the machine running
    // the test.
    kit::ScopedScreenMetrics screen({2.0, QRectF(0, 0, 1512, 982)});
    std::unique_ptr<CustomRepeatCell> cell(kit::View::loadFromNib<CustomRepeatCell>());
    // A row without a separator gets a left inset as wide as the screen, 1512, so the line would
    // start beyond the right edge. The third case follows on the same cell and checks that the
    // inset returns to 24 and that an empty value clears the old text.
    const struct {
        CustomRepeatCellViewModel model;
        double separatorLeft;
    } rows[] = {
        {{"Frequency", "Weekly", true}, 24},
        {{"Version", "2.4.1 (57)", false}, 1512},
        {{"Every", "", true}, 24},
    };
    for (const auto &row : rows) {
        CustomRepeatCellBinding(row.model).bind(*cell);
        EXPECT_EQ(cell->leftTitleLabel->text(), row.model.title);
        EXPECT_EQ(cell->rightTitleLabel->text(), row.model.value);
        EXPECT_EQ(cell->separatorInset(), (kit::EdgeInsets{0, row.separatorLeft, 0, 0}));
    }
}

// ---------------------------------------------------------------- programming errors

TEST_F(EditorCells, AnUnconnectedOutletOrARowOutsideTheItemsStopsTheProgram)
{
    // Googletest runs each of these statements in a child process and matches the pattern against
    // its error output, so the test itself carries on. The cells are constructed directly instead
    // of loaded from a nib, which leaves their outlets unset.
    EXPECT_DEATH({ DatePickerCell cell; cell.awakeFromNib(); }, "Outlet DatePickerCell.datePicker is not connected");
    EXPECT_DEATH({ RepeatPreviewCell cell; cell.awakeFromNib(); }, "Outlet RepeatPreviewCell.titleLabel is not connected");
    // Here bind() is what stops the program; awakeFromNib() is not called on this cell or the
    // next.
    EXPECT_DEATH({ CustomRepeatCell cell; CustomRepeatCellBinding({"a", "b", true}).bind(cell); },
                 "Outlet CustomRepeatCell.leftTitleLabel is not connected");
    EXPECT_DEATH({ PickerCell cell; PickerCellBinding({{"1"}, std::nullopt}, nullptr).bind(cell); },
                 "Outlet PickerCell.pickerView is not connected");
    std::unique_ptr<PickerCell> cell(kit::View::loadFromNib<PickerCell>());
    PickerCellBinding({{"1", "2"}, std::nullopt}, nullptr).bind(*cell);
    // With two items the valid rows are 0 and 1, so row 2 is the first one outside.
    EXPECT_DEATH(cell->attributedTitleForRow(*cell->pickerView, 2, 0), "PickerCell asked for row 2 of 2");
}

// ---------------------------------------------------------------- identifiers

TEST_F(EditorCells, NibLoadedCellsNameThemselvesAndTheirOutletsOnceIdentifiersAreOn)
{
    // Created before the first load, because the names are given while a cell is being loaded.
    const celltest::ScopedIdentifiers identifiersOn;
    const auto identifiers = &celltest::objectNames;
    auto *date = kit::View::loadFromNib<DatePickerCell>();
    EXPECT_EQ(identifiers(date, {date->datePicker}), (QStringList{"DatePickerCell", "DatePickerCell.datePicker"}));
    auto *wheel = kit::View::loadFromNib<PickerCell>();
    EXPECT_EQ(identifiers(wheel, {wheel->pickerView}), (QStringList{"PickerCell", "PickerCell.pickerView"}));
    auto *info = kit::View::loadFromNib<InfoCell>();
    EXPECT_EQ(identifiers(info, {info->titleLabel}), (QStringList{"InfoCell", "InfoCell.titleLabel"}));
    auto *repeat = kit::View::loadFromNib<RepeatPreviewCell>();
    EXPECT_EQ(identifiers(repeat, {repeat->titleLabel, repeat->datePicker, repeat->checkImageView, repeat->chevronImageView}),
              (QStringList{"RepeatPreviewCell", "RepeatPreviewCell.titleLabel", "RepeatPreviewCell.datePicker",
                           "RepeatPreviewCell.checkImageView", "RepeatPreviewCell.chevronImageView"}));
    auto *value = kit::View::loadFromNib<CustomRepeatCell>();
    EXPECT_EQ(identifiers(value, {value->leftTitleLabel, value->rightTitleLabel}),
              (QStringList{"CustomRepeatCell", "CustomRepeatCell.leftTitleLabel", "CustomRepeatCell.rightTitleLabel"}));
}

}  // namespace
