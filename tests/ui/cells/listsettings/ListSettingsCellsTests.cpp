/*
 * Checks the five cells of the list settings sheet: their fonts and colours after loading, what
 * each binding fills in, and which events reach the owner. The recording owner is passed to the
 * bindings as delegate and writes each call down in order, so most behaviour is checked by
 * comparing whole call sequences. Cells refer to the owner weakly, and several tests drop it to
 * see that a cell works on alone. The name cell gets the most attention: selecting it starts
 * editing, and deselecting it ends editing and locks the field.
 */
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewFlowLayout.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/text/Font.h"
#include "ui/accessibility/Swizzler.h"
#include "ui/binding/CollectionViewBindings.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/listsettings/ButtonCellBinding.h"
#include "ui/cells/listsettings/ChangeTitleCellBinding.h"
#include "ui/cells/listsettings/ListSettingsCellNibs.h"
#include "ui/cells/listsettings/OptionsCellBinding.h"
#include "ui/cells/listsettings/SwitchCellBinding.h"
#include "ui/cells/listsettings/TitleSubtitleCellBinding.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Needs a colour table that holds this name, since the lookup result is dereferenced directly.
const kit::Color textColor() { return *kit::Color::named(QStringLiteral("textColor")); }

// An owner that writes down what each cell tells it.
struct Owner : ChangeTitleCellDelegate, TitleSubtitleCellDelegate, SwitchCellDelegate {
    // Calls of all kinds share this one list, so a comparison also checks their order and that
    // nothing extra was reported.
    std::vector<QString> calls;
    // Filled by the tap and toggle calls, whose callbacks pass the cell. The editing callbacks
    // carry no cell.
    std::vector<QWidget *> cells;

    void didBeginEditing() override { calls.push_back(QStringLiteral("begin")); }
    void didEndEditing() override { calls.push_back(QStringLiteral("end")); }
    void didReturn() override { calls.push_back(QStringLiteral("return")); }
    // The flag becomes one of two words, so a sequence shows exactly when the name turned empty.
    void didChangeText(bool isEmpty) override { calls.push_back(isEmpty ? QStringLiteral("empty") : QStringLiteral("text")); }
    void didTapButton(TitleSubtitleCell &cell) override
    {
        calls.push_back(QStringLiteral("tap"));
        cells.push_back(&cell);
    }
    void didToggle(SwitchCell &cell) override
    {
        calls.push_back(QStringLiteral("toggle"));
        cells.push_back(&cell);
    }
};

using Calls = std::vector<QString>;

// The fixture keeps one owner for each test and hands out cells that the test owns, so they are
// destroyed when the test ends.
class ListSettingsCells : public ::testing::Test {
protected:
    void SetUp() override { registerListSettingsCellNibs(); }

    // Gives the cell a width of 400 but leaves the height from its nib, which tests that need
    // another height change afterwards.
    template <typename Cell>
    std::unique_ptr<Cell> load()
    {
        std::unique_ptr<Cell> cell(kit::View::loadFromNib<Cell>());
        cell->resize(400, cell->height());
        return cell;
    }

    // The name cell as the sheet shows it: bound to the owner, the field holding `name`.
    std::unique_ptr<ChangeTitleCell> nameCell(const QString &name)
    {
        auto cell = load<ChangeTitleCell>();
        ChangeTitleCellBinding({QStringLiteral("Name"), name, QStringLiteral("tag")}, owner).bind(*cell);
        // Shown, so that the field can really take the keyboard.
        cell->resize(400, 96);
        cell->show();
        return cell;
    }

    // Clicks the control in a shown window, as the pointer does.
    static void click(kit::View &root, QWidget *control)
    {
        // Layout comes before the click because the control's centre is taken from its rectangle,
        // which is not settled until then.
        root.show();
        root.layoutIfNeeded();
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }

    // The test holds the strong reference and cells a weak one, so owner.reset() plays the part of
    // a sheet that has been closed while its cells live on.
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
};

// ---------------------------------------------------------------- loading

TEST_F(ListSettingsCells, LoadingStylesEveryCellByIdiom)
{
    // The two sizes that vary with the idiom: row covers captions, options and button titles, and
    // subtitle is the smaller line under a caption.
    struct Case {
        kit::UserInterfaceIdiom idiom;
        double row;
        double subtitle;
    };
    for (const Case c : {Case{kit::UserInterfaceIdiom::pad, 17, 15}, Case{kit::UserInterfaceIdiom::phone, 15, 13}}) {
        SCOPED_TRACE(int(c.idiom));
        // Comes before the loads, since fonts are chosen while a cell loads.
        kit::ScopedIdiom idiom(c.idiom);
        const kit::Font row = kit::Font::named(QStringLiteral("AvenirNext-Medium"), c.row);

        auto name = load<ChangeTitleCell>();
        EXPECT_EQ(name->titleLabel->font(), row);
        EXPECT_EQ(name->titleLabel->textColor(), textColor());
        // The name field has the same 24 points on both idioms, unlike the texts around it.
        EXPECT_EQ(name->textField->font(), kit::Font::named(QStringLiteral("AvenirNext-DemiBold"), 24));
        EXPECT_EQ(name->textField->textColor(), textColor());
        EXPECT_EQ(name->textField->tintColor(), textColor());
        // A freshly loaded name cell is locked. Selection is what opens the field for editing.
        EXPECT_FALSE(name->textField->isUserInteractionEnabled());
        // The cell acts as the delegate of its own field. The cast makes both sides pointers to
        // the same base, which may lie at another address than the cell itself.
        EXPECT_EQ(name->textField->delegate().get(), static_cast<kit::TextFieldDelegate *>(name.get()));
        EXPECT_TRUE(name->textField->text().isEmpty());
        EXPECT_FALSE(name->isSelected());

        auto caption = load<TitleSubtitleCell>();
        EXPECT_EQ(caption->titleLabel->font(), row);
        EXPECT_EQ(caption->titleLabel->textColor(), textColor());
        EXPECT_EQ(caption->subtitleLabel->font(), kit::Font::named(QStringLiteral("AvenirNext-Medium"), c.subtitle));
        EXPECT_EQ(caption->subtitleLabel->textColor(), kit::Color::secondaryLabel());
        EXPECT_EQ(caption->button->titleLabel()->font(), row);
        EXPECT_EQ(caption->button->titleColor(), textColor());

        auto options = load<OptionsCell>();
        EXPECT_EQ(options->titleLabel->font(), row);
        EXPECT_EQ(options->titleLabel->textColor(), textColor());
        EXPECT_EQ(options->optionsLabel->font(), row);
        EXPECT_EQ(options->optionsLabel->textColor(), kit::Color::secondaryLabel());

        auto toggle = load<SwitchCell>();
        EXPECT_EQ(toggle->titleLabel->font(), row);
        EXPECT_EQ(toggle->titleLabel->numberOfLines(), 2);
        EXPECT_EQ(toggle->titleLabel->textColor(), textColor());

        EXPECT_EQ(load<ButtonCell>()->titleLabel->font(), row);
    }
}

// Cells built directly, not from a nib, have no outlets. Construction succeeds and the bind is
// what must stop the program, with a message that names the class. Each block dies in a child
// process, so the test itself carries on.
TEST_F(ListSettingsCells, ACellWithoutItsNibOutletsStopsAtTheFirstBind)
{
    EXPECT_DEATH(
        {
            ChangeTitleCell bare;
            ChangeTitleCellBinding({QStringLiteral("Name"), QStringLiteral("Work"), std::nullopt}).bind(bare);
        },
        "ChangeTitleCell: an outlet is not connected");
    EXPECT_DEATH(
        {
            SwitchCell bare;
            SwitchCellBinding({QStringLiteral("Hide"), true, std::nullopt}).bind(bare);
        },
        "SwitchCell: an outlet is not connected");
}

// ---------------------------------------------------------------- bindings

TEST_F(ListSettingsCells, ChangeTitleBindingFillsTextsAndDelegateOnly)
{
    auto cell = load<ChangeTitleCell>();
    cell->show();
    ChangeTitleCellBinding({QStringLiteral("List name"), QStringLiteral("Groceries"), QStringLiteral("tag")}, owner).bind(*cell);
    EXPECT_EQ(cell->titleLabel->text(), QStringLiteral("List name"));
    EXPECT_EQ(cell->textField->text(), QStringLiteral("Groceries"));
    EXPECT_EQ(cell->delegate.lock(), owner);
    // Setting the name in code is not an edit.
    EXPECT_EQ(owner->calls, Calls{});

    // A bind without a delegate leaves none; it does not touch the selected state.
    cell->setSelected(true);
    // Drops the "begin" that the selection above produced, so the list below shows the effect of
    // the second bind alone.
    owner->calls.clear();
    // This bind replaces the texts and the delegate while the field is being edited. The focus and
    // the selection must survive it, and the emptied name must not be reported as an edit.
    ChangeTitleCellBinding({QStringLiteral("Name"), QString(), std::nullopt}).bind(*cell);
    EXPECT_TRUE(cell->delegate.expired());
    EXPECT_TRUE(cell->isSelected());
    EXPECT_TRUE(cell->textField->isFirstResponder());
    EXPECT_EQ(cell->textField->text(), QString());
    EXPECT_EQ(owner->calls, Calls{});
}

// An empty subtitle or button title hides its view, so the row does not reserve room for it.
TEST_F(ListSettingsCells, TitleSubtitleBindingHidesEmptyParts)
{
    struct Case {
        TitleSubtitleCellViewModel model;
        bool subtitleShown;
        bool buttonShown;
    };
    // One cell runs through all the cases in this order. The last follows a case with both parts
    // hidden, which proves that a bind also shows them again.
    const Case cases[] = {
        {{"Colour", "Tap a swatch", "More"}, true, true},
        {{"Colour", "", "More"}, false, true},
        {{"Icon", "Pick one", ""}, true, false},
        {{"Moscow", "", ""}, false, false},  // the caption alone
        {{"Colour", "Again", "All"}, true, true},  // shown again after the hidden case
    };
    auto cell = load<TitleSubtitleCell>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model.title.toStdString() + "/" + c.model.subtitle.toStdString());
        TitleSubtitleCellBinding(c.model, owner).bind(*cell);
        EXPECT_EQ(cell->titleLabel->text(), c.model.title);
        EXPECT_EQ(cell->subtitleLabel->text(), c.model.subtitle);
        EXPECT_EQ(cell->subtitleLabel->isHidden(), !c.subtitleShown);
        // An empty button title is still set as a present, empty value. Hiding the button does not
        // remove its title.
        EXPECT_EQ(cell->button->title(), std::optional<QString>(c.model.buttonTitle));
        EXPECT_EQ(cell->button->isHidden(), !c.buttonShown);
        EXPECT_FALSE(cell->titleLabel->isHidden());
    }
    EXPECT_EQ(cell->delegate.lock(), owner);
    TitleSubtitleCellBinding({"Colour", "", ""}).bind(*cell);
    EXPECT_TRUE(cell->delegate.expired());
}

// A fresh cell is measured before it is ever shown, as a row's size is. Shown at that height,
// every text it holds fits inside its margins, whatever the font.
TEST_F(ListSettingsCells, TitleSubtitleFittingHeightHoldsItsTextsAtAnyFont)
{
    struct Case {
        kit::UserInterfaceIdiom idiom;
        // When set, it replaces the caption's font after loading. The value 34 is twice the
        // tablet's 17 and stands in for a much larger font.
        std::optional<double> titleSize;  // another caption size than the idiom's
        TitleSubtitleCellViewModel model;
    };
    const Case cases[] = {
        {kit::UserInterfaceIdiom::pad, std::nullopt, {"Amsterdam", "", ""}},  // a pack's title
        {kit::UserInterfaceIdiom::phone, std::nullopt, {"Amsterdam", "", ""}},
        {kit::UserInterfaceIdiom::pad, 34, {"Amsterdam", "", ""}},
        {kit::UserInterfaceIdiom::pad, std::nullopt, {"Colour", "Tap a swatch", ""}},
        {kit::UserInterfaceIdiom::phone, 34, {"Colour", "Tap a swatch", "More"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.idiom));
        SCOPED_TRACE(c.titleSize.value_or(0));
        SCOPED_TRACE(c.model.subtitle.toStdString() + "/" + c.model.buttonTitle.toStdString());
        kit::ScopedIdiom idiom(c.idiom);
        auto cell = load<TitleSubtitleCell>();
        // The font changes before the bind and the measurement, so the height has to be worked out
        // from the font in use and not from the one the nib was loaded with.
        if (c.titleSize)
            cell->titleLabel->setFont(kit::Font::named(QStringLiteral("AvenirNext-Medium"), *c.titleSize));
        TitleSubtitleCellBinding(c.model).bind(*cell);
        // Measured while the cell is still hidden, as a list does when it sizes a row before
        // creating its view on screen.
        const int height = celllook::fittingHeight(*cell, 400);
        const QMargins margins = cell->contentView()->layout()->contentsMargins();
        const int caption = int(std::ceil(QFontMetricsF(cell->titleLabel->font().qfont()).height()));
        // A caption alone must take exactly one line and the margins, with no space left over from
        // hidden parts. With a subtitle or a button the exact height depends on more, so it must
        // merely be greater.
        if (c.model.subtitle.isEmpty() && c.model.buttonTitle.isEmpty())
            EXPECT_EQ(height, margins.top() + caption + margins.bottom()) << "the caption's line and its margins";
        else
            EXPECT_GT(height, margins.top() + caption + margins.bottom());

        cell->resize(400, height);
        cell->show();
        cell->layoutIfNeeded();
        // Lets layout work that was queued by showing the cell run before positions are read.
        QCoreApplication::processEvents();
        // The area the texts may use: the content view less its margins on all four sides.
        const QRect inside = cell->contentView()->rect().marginsRemoved(margins);
        for (QWidget *text : std::initializer_list<QWidget *>{cell->titleLabel, cell->subtitleLabel, cell->button}) {
            // A hidden part keeps an old or default geometry that says nothing about the fit.
            if (text->isHidden())
                continue;
            SCOPED_TRACE(text->metaObject()->className());
            // Positions are converted to the content view's coordinates, since a text may sit
            // inside a nested container.
            const QRect shown(text->mapTo(cell->contentView(), QPoint(0, 0)), text->size());
            EXPECT_TRUE(inside.contains(shown))
                << "shown at y " << shown.y() << ", " << shown.height() << " high, in a row " << height << " high";
            // Lying inside the margins is not enough, as a squeezed text would pass that too. Its
            // height must also reach what the text asks for.
            EXPECT_GE(shown.height(), text->sizeHint().height()) << "its whole line shows";
        }
    }
}

TEST_F(ListSettingsCells, OptionsAndButtonBindings)
{
    auto options = load<OptionsCell>();
    OptionsCellBinding({QStringLiteral("Sort"), QStringLiteral("Due date, ascending")}).bind(*options);
    EXPECT_EQ(options->titleLabel->text(), QStringLiteral("Sort"));
    EXPECT_EQ(options->optionsLabel->text(), QStringLiteral("Due date, ascending"));

    auto remove = load<ButtonCell>();
    ButtonCellBinding({QStringLiteral("Delete list"), ButtonCellViewModel::ButtonType::remove}).bind(*remove);
    EXPECT_EQ(remove->titleLabel->text(), QStringLiteral("Delete list"));
    // The remove type is what turns the title red.
    EXPECT_EQ(remove->titleLabel->textColor(), kit::Color::systemRed());
}

// Binding turns the switch on and then off again through code. Both changes happen with an owner
// attached, and neither may be reported as a toggle by the user.
TEST_F(ListSettingsCells, SwitchBindingSetsStateWithoutTellingTheOwner)
{
    auto cell = load<SwitchCell>();
    SwitchCellBinding({QStringLiteral("Hide completed tasks"), true, QStringLiteral("p3color2")}, owner).bind(*cell);
    EXPECT_EQ(cell->titleLabel->text(), QStringLiteral("Hide completed tasks"));
    EXPECT_TRUE(cell->switcher->isOn());
    EXPECT_EQ(cell->switcher->onTintColor(), kit::Color::named(QStringLiteral("p3color2")));
    EXPECT_EQ(cell->delegate.lock(), owner);
    // The same cell is bound a second time with the opposite state, so the off state here is set
    // by the bind and is not the default.
    SwitchCellBinding({QStringLiteral("Show overdue tasks"), false, std::nullopt}, owner).bind(*cell);
    EXPECT_FALSE(cell->switcher->isOn());
    EXPECT_EQ(owner->calls, Calls{});
}

TEST_F(ListSettingsCells, SwitchTintIsKeptByARebindAndResetOnReuse)
{
    auto cell = load<SwitchCell>();
    // The starting point: a loaded switch has no tint of its own, and reuse must bring it back to
    // this.
    EXPECT_EQ(cell->switcher->onTintColor(), std::nullopt);
    SwitchCellBinding({QStringLiteral("Hide"), true, QStringLiteral("p5color1")}).bind(*cell);
    // A model without a tint leaves the present one alone. Clearing it is therefore the job of
    // prepareForReuse, without which a recycled cell would carry the last list's colour.
    SwitchCellBinding({QStringLiteral("Hide"), false, std::nullopt}).bind(*cell);
    EXPECT_EQ(cell->switcher->onTintColor(), kit::Color::named(QStringLiteral("p5color1")));

    // A reused cell shows only what its new binding asks for.
    cell->prepareForReuse();
    SwitchCellBinding({QStringLiteral("Overdue"), true, std::nullopt}).bind(*cell);
    EXPECT_EQ(cell->switcher->onTintColor(), std::nullopt);
}

// Measures the same text twice, first under the limit from the nib and then with none, and
// compares the first with the height of two lines.
TEST_F(ListSettingsCells, SwitchCaptionIsCutAtTwoLines)
{
    auto cell = load<SwitchCell>();
    const QString longText = QStringLiteral("Hide the tasks that are already completed from this list and from every other place ").repeated(4);
    SwitchCellBinding({longText, false, std::nullopt}).bind(*cell);
    kit::Label &label = *cell->titleLabel;
    const int width = 200;
    const int cut = label.heightForWidth(width);
    // Zero lifts the limit, so the label reports the height of the whole text.
    label.setNumberOfLines(0);
    const int whole = label.heightForWidth(width);
    // The two lines are added before rounding up. With a spacing of 18.4 that gives 37, while
    // rounding each line first would give 38.
    const int twoLines = int(std::ceil(2 * QFontMetricsF(label.font().qfont()).lineSpacing()));
    EXPECT_EQ(cut, twoLines);
    EXPECT_LT(cut, whole);
}

// ---------------------------------------------------------------- the name cell

TEST_F(ListSettingsCells, SelectionFocusesTheFieldAndDeselectionLocksAndResignsIt)
{
    auto cell = nameCell(QStringLiteral("Work"));
    // Selecting does two things: it unlocks the field and then moves the focus there, as a locked
    // field refuses the focus.
    cell->setSelected(true);
    EXPECT_TRUE(cell->isSelected());
    EXPECT_TRUE(cell->textField->isUserInteractionEnabled());
    EXPECT_TRUE(cell->textField->isFirstResponder());
    EXPECT_EQ(owner->calls, Calls{"begin"});

    // The owner must see exactly one "end". A field that took the focus back while being locked
    // would add another "begin".
    cell->setSelected(false);
    EXPECT_FALSE(cell->isSelected());
    EXPECT_FALSE(cell->textField->isUserInteractionEnabled());
    EXPECT_FALSE(cell->textField->isFirstResponder());
    // Editing ends and is not started again behind the owner's back.
    EXPECT_EQ(owner->calls, (Calls{"begin", "end"}));

    // A locked field cannot be focused some other way.
    EXPECT_FALSE(cell->textField->becomeFirstResponder());
    EXPECT_EQ(owner->calls, (Calls{"begin", "end"}));
}

TEST_F(ListSettingsCells, EndedEditingStaysInteractiveUntilDeselectedAndResumesOnReselection)
{
    auto cell = nameCell(QStringLiteral("Work"));
    cell->setSelected(true);
    cell->textField->resignFirstResponder();  // the owner's save or cancel
    EXPECT_TRUE(cell->textField->isUserInteractionEnabled());
    EXPECT_FALSE(cell->textField->isFirstResponder());
    // The cell is already selected, so this sets the same value again. It must still bring the
    // focus back; a setter that returned early on an unchanged value would break resuming.
    cell->setSelected(true);  // selected again
    EXPECT_TRUE(cell->textField->isFirstResponder());
    EXPECT_EQ(owner->calls, (Calls{"begin", "end", "begin"}));
}

TEST_F(ListSettingsCells, TypingReportsWhetherTheNameIsEmpty)
{
    auto cell = nameCell(QString());
    cell->setSelected(true);
    owner->calls.clear();
    QLineEdit *edit = cell->textField->lineEdit();
    // Typing gives "A" and "Ab", so two "text" calls. The first Backspace leaves "A", one more
    // "text"; the second leaves nothing, hence "empty"; the space makes the name present again.
    QTest::keyClicks(edit, QStringLiteral("Ab"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Space);  // one space is a name
    EXPECT_EQ(owner->calls, (Calls{"text", "text", "text", "empty", "text"}));
    EXPECT_EQ(cell->textField->text(), QStringLiteral(" "));
}

// Whether the name is empty has to be judged from the text after the edit. Judging by the old text
// or by the length of the change would go wrong when a key replaces or removes several characters
// at once.
TEST_F(ListSettingsCells, EditsReplacingASelectionReportTheResultingName)
{
    auto cell = nameCell(QStringLiteral("Home"));
    cell->setSelected(true);
    owner->calls.clear();
    QLineEdit *edit = cell->textField->lineEdit();
    edit->selectAll();
    // One key removes all four letters of "Home", and one call reports the outcome.
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(owner->calls, Calls{"empty"});
    QTest::keyClicks(edit, QStringLiteral("W"));
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Delete);  // removes the only character, from the front
    EXPECT_EQ(owner->calls, (Calls{"empty", "text", "empty"}));
}

TEST_F(ListSettingsCells, AVeryLongPasteIsTakenWhole)
{
    auto cell = nameCell(QString());
    cell->setSelected(true);
    owner->calls.clear();
    // Well above QLineEdit's default limit of 32767 characters, so the paste would be cut short if
    // the field kept that default.
    const QString pasted = QStringLiteral("Errands for the summer house ").repeated(2000);  // 58,000 characters
    QApplication::clipboard()->setText(pasted);
    QLineEdit *edit = cell->textField->lineEdit();
    QTest::keySequence(edit, QKeySequence::Paste);
    EXPECT_EQ(cell->textField->text(), pasted);
    // However long, a paste is one edit and gives one call.
    EXPECT_EQ(owner->calls, Calls{"text"});
}

TEST_F(ListSettingsCells, ReturnWithANameEndsEditingThenAsksTheOwnerToSave)
{
    // A single space counts as a name here too, in line with what typing reports.
    for (const QString name : {QStringLiteral("Work"), QStringLiteral(" ")}) {
        SCOPED_TRACE(name.toStdString());
        // The owner outlives the cells of the loop, so the calls of the previous pass are dropped
        // first.
        owner->calls.clear();
        auto cell = nameCell(name);
        cell->setSelected(true);
        QTest::keyClick(cell->textField->lineEdit(), Qt::Key_Return);
        // Editing has ended by the time the owner is asked to save, so the "end" call comes before
        // "return".
        EXPECT_EQ(owner->calls, (Calls{"begin", "end", "return"}));
        EXPECT_FALSE(cell->textField->isFirstResponder());
        EXPECT_TRUE(cell->textFieldShouldReturn(*cell->textField));  // the key press is accepted
    }
}

// With no name there is nothing to save: the owner hears nothing, the focus stays in the field and
// the key press is turned down.
TEST_F(ListSettingsCells, ReturnWithAnEmptyNameIsRefusedAndEditingGoesOn)
{
    auto cell = nameCell(QString());
    cell->setSelected(true);
    owner->calls.clear();
    QTest::keyClick(cell->textField->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(owner->calls, Calls{});
    EXPECT_TRUE(cell->textField->isFirstResponder());
    EXPECT_FALSE(cell->textFieldShouldReturn(*cell->textField));
}

// The cell's weak reference has expired by the time keys arrive. Typing, which appends "s" to
// "Work", and Return must both work without anyone to tell.
TEST_F(ListSettingsCells, WithoutAnOwnerReturnStillEndsEditing)
{
    auto cell = nameCell(QStringLiteral("Work"));
    cell->setSelected(true);
    owner.reset();  // the sheet has gone
    QTest::keyClicks(cell->textField->lineEdit(), QStringLiteral("s"));
    QTest::keyClick(cell->textField->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(cell->textField->text(), QStringLiteral("Works"));
    EXPECT_FALSE(cell->textField->isFirstResponder());
}

TEST_F(ListSettingsCells, AReusedNameCellIsIdleAgain)
{
    auto cell = nameCell(QStringLiteral("Work"));
    cell->setSelected(true);
    // Reuse during editing acts like a deselection: the focus goes, the field is locked and the
    // owner still receives its "end".
    cell->prepareForReuse();
    EXPECT_FALSE(cell->isSelected());
    EXPECT_FALSE(cell->textField->isUserInteractionEnabled());
    EXPECT_FALSE(cell->textField->isFirstResponder());
    EXPECT_EQ(owner->calls, (Calls{"begin", "end"}));
}

// The sheet selects and deselects the name item through its collection view.
TEST_F(ListSettingsCells, TheOwnersSelectionInTheGridDrivesEditing)
{
    // A data source with two items: the name cell, bound to the recording owner, and an options
    // row whose purpose is to take the selection away.
    struct Grid : kit::CollectionViewDataSource {
        std::shared_ptr<Owner> owner;
        int numberOfItemsInSection(kit::CollectionView &, int) override { return 2; }
        kit::CollectionViewCell *cellForItemAt(kit::CollectionView &view, const kit::IndexPath &path) override
        {
            if (path.row == 0)
                return dequeueReusableCell(view, ChangeTitleCellBinding({"Name", "Work", std::nullopt}, owner), path);
            return dequeueReusableCell(view, OptionsCellBinding({"Sort", "Manual"}), path);
        }
    };
    auto layout = std::make_unique<kit::CollectionViewFlowLayout>();
    layout->itemSize = QSizeF(400, 96);
    kit::CollectionView grid(std::move(layout));
    grid.resize(400, 400);
    // Comes before the reload, as the data source dequeues by binding and the grid must know the
    // nibs by then.
    registerNibBindings(grid, {cellBindingType<ChangeTitleCellBinding>(), cellBindingType<OptionsCellBinding>()});
    auto source = std::make_shared<Grid>();
    source->owner = owner;
    grid.setDataSource(source);
    // The grid is filled, shown and laid out before an item is looked up, because cells are
    // created in that process and not when the data source is set.
    grid.reloadData();
    grid.show();
    grid.layoutIfNeeded();
    auto *name = dynamic_cast<ChangeTitleCell *>(grid.cellForItem({0, 0}));
    ASSERT_NE(name, nullptr);
    // Merely showing the item must not start editing.
    EXPECT_EQ(owner->calls, Calls{});

    // Goes through the grid's own handling of a user's choice, so the cell learns of its selection
    // from the grid and not from the test.
    grid.selectItemAsUser({0, 0});
    EXPECT_TRUE(name->textField->isFirstResponder());
    // Choosing the second item makes the grid deselect the first, and that alone must end editing
    // and lock the field.
    grid.selectItemAsUser({0, 1});  // the sort row takes the selection
    EXPECT_FALSE(name->textField->isFirstResponder());
    EXPECT_FALSE(name->textField->isUserInteractionEnabled());
    EXPECT_EQ(owner->calls, (Calls{"begin", "end"}));
}

// ---------------------------------------------------------------- actions

TEST_F(ListSettingsCells, TheCaptionButtonTellsTheOwnerWithTheCell)
{
    auto cell = load<TitleSubtitleCell>();
    TitleSubtitleCellBinding({"Colour", "", "More"}, owner).bind(*cell);
    click(*cell, cell->button);
    EXPECT_EQ(owner->calls, Calls{"tap"});
    // The owner is handed the cell itself, so it can tell which of several captions was tapped.
    EXPECT_EQ(owner->cells, std::vector<QWidget *>{cell.get()});

    owner.reset();
    click(*cell, cell->button);  // nobody to tell; nothing happens
}

TEST_F(ListSettingsCells, FlippingTheSwitchTellsTheOwnerWithTheCell)
{
    auto cell = load<SwitchCell>();
    SwitchCellBinding({"Hide completed tasks", false, std::nullopt}, owner).bind(*cell);
    // A real mouse click, unlike a bind, counts as the user's change and is reported.
    click(*cell, cell->switcher);
    EXPECT_TRUE(cell->switcher->isOn());
    EXPECT_EQ(owner->calls, Calls{"toggle"});
    EXPECT_EQ(owner->cells, std::vector<QWidget *>{cell.get()});

    // Shows that neither the cell nor the binding kept the owner alive. If one did, the next click
    // would not test an absent owner at all.
    std::weak_ptr<Owner> gone = owner;
    owner.reset();
    ASSERT_TRUE(gone.expired());
    click(*cell, cell->switcher);  // the owner went away: nothing is told, nothing breaks
    // The switch still flips back, since its own state does not depend on having an owner.
    EXPECT_FALSE(cell->switcher->isOn());
}

// ---------------------------------------------------------------- registration

TEST_F(ListSettingsCells, EveryBindingDequeuesItsOwnFilledCell)
{
    kit::CollectionView grid(std::make_unique<kit::CollectionViewFlowLayout>());
    registerNibBindings(grid, {cellBindingType<ChangeTitleCellBinding>(), cellBindingType<TitleSubtitleCellBinding>(),
                               cellBindingType<OptionsCellBinding>(), cellBindingType<SwitchCellBinding>(),
                               cellBindingType<ButtonCellBinding>()});
    // A dequeued cell comes back already bound, so the texts can be checked with no further call.
    auto *name = dequeueReusableCell(grid, ChangeTitleCellBinding({"Name", "Work", std::nullopt}), {0, 0});
    auto *caption = dequeueReusableCell(grid, TitleSubtitleCellBinding({"Colour", "", "More"}), {0, 1});
    auto *options = dequeueReusableCell(grid, OptionsCellBinding({"Sort", "Manual"}), {0, 2});
    auto *toggle = dequeueReusableCell(grid, SwitchCellBinding({"Overdue", true, std::nullopt}), {0, 3});
    auto *remove = dequeueReusableCell(grid, ButtonCellBinding({"Delete", ButtonCellViewModel::ButtonType::remove}), {0, 4});
    const std::pair<kit::CollectionViewCell *, const char *> expected[] = {
        {name, "ChangeTitleCell"}, {caption, "TitleSubtitleCell"}, {options, "OptionsCell"},
        {toggle, "SwitchCell"},    {remove, "ButtonCell"},
    };
    for (const auto &[cell, identifier] : expected) {
        ASSERT_NE(cell, nullptr) << identifier;
        EXPECT_EQ(cell->reuseIdentifier(), QString::fromLatin1(identifier));
        // The identifier is a mere label, so the class is read from the object's meta-object as
        // well. The byte array on one side makes this compare characters and not pointers.
        EXPECT_EQ(cell->metaObject()->className(), QByteArray(identifier));
    }
    // One value from each binding is enough here to show that it filled its own cell. The static
    // casts rely on the classes checked in the loop above.
    EXPECT_EQ(static_cast<ChangeTitleCell *>(name)->textField->text(), QStringLiteral("Work"));
    EXPECT_EQ(static_cast<TitleSubtitleCell *>(caption)->button->title(), std::optional<QString>("More"));
    EXPECT_EQ(static_cast<OptionsCell *>(options)->optionsLabel->text(), QStringLiteral("Manual"));
    EXPECT_TRUE(static_cast<SwitchCell *>(toggle)->switcher->isOn());
    EXPECT_EQ(static_cast<ButtonCell *>(remove)->titleLabel->text(), QStringLiteral("Delete"));

    // A binding handed a cell of another kind leaves it alone.
    auto *options2 = static_cast<OptionsCell *>(options);
    // bindAny accepts any cell and checks its class before binding. The title must still read
    // "Sort" and not "Other".
    SwitchCellBinding({"Other", false, std::nullopt}).bindAny(options2);
    EXPECT_EQ(options2->titleLabel->text(), QStringLiteral("Sort"));
}

// ---------------------------------------------------------------- identifiers

TEST_F(ListSettingsCells, IdentifiersNameEachCellAndItsOutlets)
{
    // Remembers whether the identifiers were already switched on, so the test can leave the
    // process as it found it.
    const bool wasOn = Swizzler::shared().isSwizzled;
    // Done before the cells are loaded, so that they and their outlets receive their names.
    Swizzler::shared().performSwizzlingsIfNeeded();
    auto name = load<ChangeTitleCell>();
    auto caption = load<TitleSubtitleCell>();
    auto options = load<OptionsCell>();
    auto toggle = load<SwitchCell>();
    auto remove = load<ButtonCell>();
    // A cell is named after its class, and an outlet after its cell's class and its own member
    // name, joined by a dot.
    const std::pair<QWidget *, const char *> expected[] = {
        {name.get(), "ChangeTitleCell"},
        {name->titleLabel, "ChangeTitleCell.titleLabel"},
        {name->textField, "ChangeTitleCell.textField"},
        {caption.get(), "TitleSubtitleCell"},
        {caption->subtitleLabel, "TitleSubtitleCell.subtitleLabel"},
        {caption->button, "TitleSubtitleCell.button"},
        {options->optionsLabel, "OptionsCell.optionsLabel"},
        {toggle->switcher, "SwitchCell.switcher"},
        {remove->titleLabel, "ButtonCell.titleLabel"},
    };
    for (const auto &[view, identifier] : expected)
        EXPECT_EQ(view->objectName(), QString::fromLatin1(identifier));
    // Switched off again when this test was the one to switch it on, so a setting made elsewhere
    // is kept.
    if (!wasOn)
        Swizzler::shared().resetForTesting();
}

}  // namespace
