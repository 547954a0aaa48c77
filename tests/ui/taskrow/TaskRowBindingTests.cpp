/*
 * Follows a view model through its binding into the view that shows it, for the task row and two
 * kinds of section header. Some tests load a view from its nib and bind it by hand; others
 * register the binding types with a table and let it dequeue, size and reuse the views. Each test
 * gets its own table, but the nib registry, the identifier switch and the pointer position belong
 * to the whole process. Tests that touch those set them up for themselves. The last tests run a
 * shown table with a data source and check row heights, reuse and layout work.
 */
#include "platform/kit/application/Application.h"
#include "platform/kit/controls/GestureRecognizer.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewDataSource.h"
#include "ui/InterfaceKitNibs.h"
#include "ui/accessibility/Swizzler.h"
#include "ui/binding/BindingType.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/taskrow/TaskRowWarmUp.h"
#include "ui/views/ButtonsHeaderView.h"
#include "ui/views/TitleView.h"
#include "platform/kit/views/NibRegistry.h"

#include <QCursor>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

// The row and the section headers as the screens use them: registered as nibs under their
// class names, dequeued from a table and filled through their bindings, then reused.

namespace {

class RowBinding : public ::testing::Test {
protected:
    // Runs before each test, so the nibs are registered many times in one process. The test of
    // spare rows takes CheckCell out again and registers it anew.
    void SetUp() override { registerInterfaceKitNibs(); }

    kit::TableView table;
};

// A cursor reports the format of the character before it, so reading character 0 means standing at
// position 1. The position must lie inside the text.
QTextCharFormat formatAt(const kit::TextView &view, int position)
{
    QTextCursor c(view.textEdit()->document());
    c.setPosition(position + 1);
    return c.charFormat();
}

TEST_F(RowBinding, RowAndHeadersComeFromTheirNibsThroughTheTable)
{
    registerNibBindings(table, {cellBindingType<CheckCellBinding>()});
    registerHeaderFooterNibBindings(table, {cellBindingType<TitleViewBinding>(), cellBindingType<ButtonsHeaderViewBinding>()});

    CheckCellViewModel vm;
    vm.title = QStringLiteral("Row");
    // The cast gives null when the table hands out another class, and the assertion then stops the
    // test before the pointer is used.
    auto *cell = dynamic_cast<CheckCell *>(dequeueReusableCell(table, CheckCellBinding(vm, nullptr)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("CheckCell"));
    EXPECT_EQ(cell->titleTextView->text(), QStringLiteral("Row"));
    EXPECT_EQ(cell->selectionStyle(), kit::TableViewCell::SelectionStyle::none);
    EXPECT_DOUBLE_EQ(cell->separatorInset().left, 24);

    auto *title = dynamic_cast<TitleView *>(dequeueReusableHeaderFooterView(table, TitleViewBinding({"Found", std::nullopt})));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->titleLabel->text(), QStringLiteral("Found"));
    auto *buttons = dynamic_cast<ButtonsHeaderView *>(
        dequeueReusableHeaderFooterView(table, ButtonsHeaderViewBinding({"Overdue", "Hide", "Move", false}, nullptr)));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->buttonRight->title(), QStringLiteral("Move"));
    // The table was never asked to show these views, so the test deletes them itself.
    delete cell;
    delete title;
    delete buttons;
}

TEST_F(RowBinding, AReusedRowShowsOnlyWhatItsLastBindingAskedFor)
{
    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    CheckCellViewModel busy;
    busy.title = QStringLiteral("Read https://example.org");
    busy.listName = QStringLiteral("Work");
    busy.listColor = QStringLiteral("p3color2");
    busy.showListName = true;
    busy.isLocalNotificationOn = busy.showRepeat = busy.isNotesExist = true;
    busy.buttonUrls = {{"a", QUrl("https://a.example")}, {"b", QUrl("https://b.example")}};
    busy.priority = PriorityType::high;
    CheckCellBinding(busy, nullptr).bind(*cell);
    // Bound twice without reuse: still one set of link buttons.
    CheckCellBinding(busy, nullptr).bind(*cell);
    // The view model has two links, so a second bind that added buttons without clearing the old
    // ones would give four. In the same way the hover recognizer must not be attached twice.
    EXPECT_EQ(cell->urlButtonContainerView()->findChildren<kit::Button *>().size(), 2);
    EXPECT_EQ(kit::GestureRecognizer::recognizers(cell.get()).size(), 1u);
    // Calls the handler directly, so the strip is made without a real pointer over the row.
    cell->hovering(kit::GestureRecognizer::State::began);

    // Reuse hides the strip but keeps it, while the link buttons must be gone at once:
    // findChildren() would still find a button that was merely waiting under its parent for
    // deletion.
    cell->prepareForReuse();
    ASSERT_TRUE(cell->hoverStackView) << "hovering made the strip";
    EXPECT_TRUE(cell->hoverStackView->isHidden());
    EXPECT_TRUE(cell->urlButtonContainerView()->isHidden());
    EXPECT_TRUE(cell->urlButtonContainerView()->findChildren<kit::Button *>().isEmpty());

    // Only the title is set, so everything checked below must have gone back to its default look,
    // including the list colour and the check button's tint, both of which the busy model had
    // changed.
    CheckCellViewModel plain;
    plain.title = QStringLiteral("Plain");
    CheckCellBinding(plain, nullptr, false).bind(*cell);
    EXPECT_FALSE(cell->titleTextView->isUserInteractionEnabled());
    EXPECT_TRUE(cell->titleLinks().empty());
    EXPECT_EQ(cell->listNameLabel()->text(), QString());
    EXPECT_EQ(cell->listNameLabel()->textColor(), kit::Color::secondaryLabel());
    EXPECT_TRUE(cell->localNotificationIndicatorView()->isHidden());
    EXPECT_TRUE(cell->repeatIndicatorView()->isHidden());
    EXPECT_TRUE(cell->notesIndicatorView()->isHidden());
    EXPECT_TRUE(cell->buttonUrls.empty());
    EXPECT_EQ(cell->checkButton->tintColor(), kit::Color::tertiaryLabel());
    // Without the strip, hovering shows nothing, even on a row that had it before.
    EXPECT_TRUE(kit::GestureRecognizer::recognizers(cell.get()).empty());
    EXPECT_TRUE(cell->hoverStackView->isHidden());
}

TEST_F(RowBinding, DoneTitleIsStruckThroughAndLinksUnderlinedInTextColour)
{
    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    CheckCellViewModel vm;
    vm.title = QStringLiteral("see https://example.org now");
    vm.isChecked = true;
    vm.priority = PriorityType::low;
    CheckCellBinding(vm, nullptr).bind(*cell);
    EXPECT_TRUE(formatAt(*cell->titleTextView, 0).fontStrikeOut());
    EXPECT_EQ(cell->titleTextView->textColor(), kit::Color::secondaryLabel());
    // "see " fills positions 0 to 3 and the link starts at 4, so position 5 lies inside it.
    const QTextCharFormat link = formatAt(*cell->titleTextView, 5);
    EXPECT_TRUE(link.fontUnderline());
    // A text format holds a plain colour, not one that follows the theme, so the named colour is
    // resolved for the cell's present style before comparing. It is also why a change of
    // appearance has to render the text again.
    EXPECT_EQ(link.foreground().color(), kit::Color::named("textColor")->resolved(cell->traitCollection().userInterfaceStyle));
    // Done and tinted by priority, not green.
    EXPECT_TRUE(cell->checkButton->isSelected());
    EXPECT_EQ(cell->checkButton->tintColor(), kit::Color::systemBlue());

    // An appearance change re-renders the text; the decoration stays.
    cell->setOverrideUserInterfaceStyle(kit::UserInterfaceStyle::dark);
    cell->updateTraitsInSubtree();
    EXPECT_TRUE(formatAt(*cell->titleTextView, 0).fontStrikeOut());
    EXPECT_TRUE(formatAt(*cell->titleTextView, 5).fontUnderline());

    vm.isChecked = false;
    // There is no prepareForReuse() in between, so the bind itself has to take the strike-through
    // away.
    CheckCellBinding(vm, nullptr).bind(*cell);
    EXPECT_FALSE(formatAt(*cell->titleTextView, 0).fontStrikeOut());
}

TEST_F(RowBinding, AReusedTitleHeaderTakesTheBackgroundOfItsLastBinding)
{
    std::unique_ptr<TitleView> header(kit::View::loadFromNib<TitleView>());
    TitleViewBinding({"Tuesday", kit::Color::systemRed()}).bind(*header);
    EXPECT_EQ(header->containerView->backgroundColor(), kit::Color::systemRed());
    // Does by hand what happens to a header between two uses. The next binding has no background,
    // so the red has to be cleared and not just left alone.
    header->prepareForReuse();
    TitleViewBinding({"Search", std::nullopt}).bind(*header);
    EXPECT_FALSE(header->containerView->backgroundColor().has_value());
    EXPECT_EQ(header->titleLabel->text(), QStringLiteral("Search"));
}

// Cells met in a walk carry their class name once identifiers are switched on.
TEST_F(RowBinding, IdentifiersOfTheRowAndHeaders)
{
    // The switch is shared by the whole process, so its state is noted here and put back at the
    // end if it was off. The checks in between are all EXPECT_, which do not leave the test early,
    // so the reset is reached even when one fails.
    const bool wasOn = Swizzler::shared().isSwizzled;
    Swizzler::shared().performSwizzlingsIfNeeded();
    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    std::unique_ptr<ButtonsHeaderView> header(kit::View::loadFromNib<ButtonsHeaderView>());
    EXPECT_EQ(cell->accessibilityIdentifier(), QStringLiteral("CheckCell"));
    EXPECT_EQ(cell->checkButton->accessibilityIdentifier(), QStringLiteral("CheckCell.checkButton"));
    // The strip's buttons do not exist until it is made, so their names can be checked only after
    // this call.
    cell->makeHoverStrip();
    EXPECT_EQ(cell->hoverDeleteButton->accessibilityIdentifier(), QStringLiteral("CheckCell.hoverDeleteButton"));
    EXPECT_EQ(header->accessibilityIdentifier(), QStringLiteral("ButtonsHeaderView"));
    EXPECT_EQ(header->buttonRight->accessibilityIdentifier(), QStringLiteral("ButtonsHeaderView.buttonRight"));
    // The row's bind gives the indicators their state-bearing names afterwards.
    CheckCellBinding(CheckCellViewModel(), nullptr).bind(*cell);
    // The default view model has no repeat, which is what puts ".hidden" at the end of the name.
    EXPECT_EQ(cell->repeatIndicatorView()->accessibilityIdentifier(), QStringLiteral("CheckCell.repeatIndicatorView.hidden"));
    if (!wasOn)
        Swizzler::shared().resetForTesting();
}

}  // namespace

namespace {

// Rows served through the bindings, as the list screens serve them.
class RowsSource : public kit::TableViewDataSource {
public:
    // Filled directly by the tests. A change shows in the table after reloadData(), and the row
    // numbers it then asks for stay within this list.
    std::vector<CheckCellBinding> rows;
    // The section is ignored here and in cellForRowAt(), so the source suits a table with a single
    // section.
    int numberOfRowsInSection(kit::TableView &, int) override { return int(rows.size()); }
    kit::TableViewCell *cellForRowAt(kit::TableView &table, const kit::IndexPath &indexPath) override
    {
        return dequeueReusableCell(table, rows[size_t(indexPath.row)], indexPath);
    }
};

TEST_F(RowBinding, RowsSizeThemselvesAndReusedOnesCarryNothingOver)
{
    auto source = std::make_shared<RowsSource>();
    // Rows 0 to 2 have a link, row 1 also has a title that wraps, and row 3 is the first plain
    // one, which gives the height the others are measured against.
    for (int i = 0; i < 40; ++i) {
        CheckCellViewModel vm;
        vm.title = QStringLiteral("Task %1").arg(i);
        vm.date = QStringLiteral("jun 16");
        if (i == 1)
            vm.title = QStringLiteral("A title long enough to wrap onto a second line of the row, and then some more words");
        if (i < 3)
            vm.buttonUrls = {{"link", QUrl("https://example.org")}};
        source->rows.emplace_back(vm, nullptr);
    }
    registerNibBindings(table, {cellBindingType<CheckCellBinding>()});
    table.setDataSource(source);
    // With rows at least 44 high, 360 pixels hold only a few of the 40, so scrolling to the end
    // has to bring in rows that were not on screen before.
    table.resize(420, 360);
    table.show();
    table.reloadData();

    const double oneLine = table.rectForRow({0, 3}).height();
    EXPECT_GE(oneLine, 44);
    EXPECT_GT(table.rectForRow({0, 1}).height(), oneLine);
    EXPECT_GT(table.rectForRow({0, 0}).height(), oneLine);  // the link buttons take a line

    QDir().mkpath(QStringLiteral(QUILLORY_TEST_OUTPUT "/gallery"));
    table.grab().save(QStringLiteral(QUILLORY_TEST_OUTPUT "/gallery/table.png"));

    // Without animation the last rows are in place when the call returns and can be read at once.
    // None of them has a link, so a button found in one was left over from an earlier use.
    table.scrollToRow({0, 39}, kit::TableView::ScrollPosition::bottom, false);
    for (kit::TableViewCell *visible : table.visibleCells()) {
        auto *cell = dynamic_cast<CheckCell *>(visible);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->urlButtonContainerView()->isHidden()) << cell->titleTextView->text().toStdString();
        EXPECT_TRUE(cell->urlButtonContainerView()->findChildren<kit::Button *>().isEmpty());
    }
}

// Counts the moves and resizes of the parts of task rows (not of the rows, which the table places).
class RowPartsPlaced : public QObject {
public:
    int count = 0;
    // Installed on the application, so it sees the events of all widgets. It climbs from the
    // widget to the nearest CheckCell above it and counts the event once; a widget with no such
    // parent is left out. Returning false lets the event go on to its receiver.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            if (auto *w = qobject_cast<QWidget *>(watched); w && !dynamic_cast<CheckCell *>(w))
                for (QWidget *up = w->parentWidget(); up; up = up->parentWidget())
                    if (dynamic_cast<CheckCell *>(up)) {
                        ++count;
                        break;
                    }
        return false;
    }
};

// Rows built ahead show in the first table that takes them as a row that was on screen before
// does: none of their parts is laid out again as they show.
TEST_F(RowBinding, SpareRowsShowWithoutTheirPartsLaidOutAgain)
{
    // Registered anew: rows other tests left are of another kind.
    kit::NibRegistry::shared().unregister(QStringLiteral("CheckCell"));
    CheckCell::registerNib();
    // The pointer away from the table: a hovered row makes its strip of actions, which is
    // placed then, as it first shows.
    QCursor::setPos(QPoint(2000, 2000));
    auto source = std::make_shared<RowsSource>();
    // Adds to the source only; the table learns of the new rows at the next reloadData().
    auto addRow = [&](const QString &title) {
        CheckCellViewModel vm;
        vm.title = title;
        source->rows.emplace_back(vm, nullptr);
    };
    addRow(QStringLiteral("Measured first"));
    registerNibBindings(table, {cellBindingType<CheckCellBinding>()});
    table.setDataSource(source);
    table.resize(420, 360);
    table.show();
    table.reloadData();
    // Lets layout work that was put off for the first row finish now, so that it is not counted
    // later.
    QCoreApplication::processEvents();

    // Comes after the first row has been shown and measured, and before the filter goes in, so the
    // work of building the spares is not counted.
    TaskRowWarmUp::keepSpares();
    for (int i = 0; i < 3; ++i)
        addRow(QStringLiteral("Task %1").arg(i));
    RowPartsPlaced placed;
    qApp->installEventFilter(&placed);
    table.reloadData();
    QCoreApplication::processEvents();
    // Ends the count before the checks, so it covers just the reload and the events that followed
    // it.
    qApp->removeEventFilter(&placed);
    // The first row and the three added ones. Without this a count of 0 could simply mean that no
    // rows were shown.
    ASSERT_EQ(table.visibleCells().size(), 4u);
    for (kit::TableViewCell *visible : table.visibleCells())
        EXPECT_TRUE(visible->isVisible());
    EXPECT_EQ(placed.count, 0);
}

}  // namespace
