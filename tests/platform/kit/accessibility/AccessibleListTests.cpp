#include "tests/platform/kit/lists/ListTestSupport.h"

#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/lists/ContentFocusChain.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

using namespace kit;
using namespace kitlists;

namespace {

QWidget *keyboardOf(TableView &tv) { return tv.findChild<QAbstractScrollArea *>(QString(), Qt::FindDirectChildrenOnly); }

QAccessible::State stateOf(QObject *o) { return QAccessible::queryAccessibleInterface(o)->state(); }

// A row with a button of its own, for the Tab order.
class ButtonCell : public TextCell {
    Q_OBJECT
public:
    explicit ButtonCell(QWidget *parent = nullptr) : TextCell(parent)
    {
        button = new Button;
        button->setTitle(QStringLiteral("More"));
        contentView()->addSubview(button);
        button->setFrame(QRectF(260, 4, 50, 36));
    }
    Button *button;
};

class AccessibleList : public ::testing::Test {
protected:
    void SetUp() override { AccessibleView::install(); }
    // The next test of the program starts with no active window, as it would alone.
    void TearDown() override { QApplication::setActiveWindow(nullptr); }

    void activate(QWidget *w)
    {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
    }
};

// The arrows make the next row the list's current item: it is focused (while the list has
// the keyboard) and selected, the others are not, and the list is its parent.
TEST_F(AccessibleList, ArrowsMakeTheHighlightedRowTheFocusedSelectedItem)
{
    auto model = makeModel({{"Alpha", "Beta", "Gamma"}});
    auto tv = makeTable(model);
    activate(tv.get());
    QWidget *keyboard = keyboardOf(*tv);
    ASSERT_TRUE(keyboard);
    keyboard->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keyboard, Qt::Key_Down);
    QTest::keyClick(keyboard, Qt::Key_Down);

    TableViewCell *beta = tv->cellForRow({0, 1});
    TableViewCell *alpha = tv->cellForRow({0, 0});
    ASSERT_TRUE(beta && alpha);
    EXPECT_EQ(AccessibleView::currentItem(tv.get()), beta);
    const QAccessible::State s = stateOf(beta);
    EXPECT_TRUE(s.focused && s.selected && s.focusable && s.selectable);
    EXPECT_FALSE(stateOf(alpha).focused || stateOf(alpha).selected);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(beta)->role(), QAccessible::ListItem);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(beta)->text(QAccessible::Name), QStringLiteral("Beta"));

    // The widget with the keyboard is the list, and the rows are its items.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(keyboard);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(beta)->parent(), list);
    EXPECT_GE(list->indexOfChild(QAccessible::queryAccessibleInterface(beta)), 0);
    // The view around it is no second list: a reader would call the rows nested.
    QAccessibleInterface *frame = list->parent();
    ASSERT_TRUE(frame);
    EXPECT_NE(frame->role(), QAccessible::List);
    EXPECT_TRUE(frame->text(QAccessible::Name).isEmpty());

    // Away from the list, no row is focused any more.
    keyboard->clearFocus();
    EXPECT_FALSE(stateOf(beta).focused);
}

// A row kept out of a screen reader's way is neither a stop nor an item of its list; a row
// that is a choice says whether it is the chosen one; the state words follow its texts.
TEST_F(AccessibleList, HiddenChosenAndStatedRows)
{
    auto model = makeModel({{"Alpha", "Beta"}});
    auto tv = makeTable(model);
    TableViewCell *alpha = tv->cellForRow({0, 0});
    TableViewCell *beta = tv->cellForRow({0, 1});
    ASSERT_TRUE(alpha && beta);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(keyboardOf(*tv));

    AccessibleView::setExposed(alpha, false);
    EXPECT_TRUE(stateOf(alpha).invisible);
    EXPECT_FALSE(stateOf(alpha).focusable);
    EXPECT_EQ(list->indexOfChild(QAccessible::queryAccessibleInterface(alpha)), -1);
    EXPECT_GE(list->indexOfChild(QAccessible::queryAccessibleInterface(beta)), 0);

    AccessibleView::setChecked(beta, true);
    EXPECT_TRUE(stateOf(beta).checkable && stateOf(beta).checked);
    AccessibleView::setChecked(beta, false);
    EXPECT_TRUE(stateOf(beta).checkable);
    EXPECT_FALSE(stateOf(beta).checked);

    AccessibleView::setStateText(beta, QStringLiteral("done"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(beta)->text(QAccessible::Name), QStringLiteral("Beta, done"));
}

// A button that ticks is a check box whose checked state is its selected one.
TEST_F(AccessibleList, ACheckButtonSaysItsCheckedState)
{
    Button check;
    check.setAccessibleName(QStringLiteral("Done"));
    AccessibleView::setRole(&check, QAccessible::CheckBox);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&check);
    EXPECT_EQ(iface->role(), QAccessible::CheckBox);
    EXPECT_TRUE(iface->state().checkable);
    EXPECT_FALSE(iface->state().checked);
    check.setSelected(true);
    EXPECT_TRUE(iface->state().checked);
    EXPECT_FALSE(iface->state().selected);
}

// The editor inside a field is what takes the keyboard, so it carries the field's own name:
// its placeholder, its label, never the title of a button beside it.
TEST_F(AccessibleList, AFieldsInnerEditorCarriesTheFieldsName)
{
    View row;
    row.resize(400, 44);
    auto *field = new TextField;
    field->setPlaceholder(QStringLiteral("Search"));
    row.addSubview(field);
    auto *neighbour = new Button;
    neighbour->setTitle(QStringLiteral("Inbox"));
    row.addSubview(neighbour);
    auto *title = new TextView;
    row.addSubview(title);
    auto *named = new TextView;
    named->setAccessibleName(QStringLiteral("Title"));
    row.addSubview(named);
    row.show();
    field->layoutIfNeeded();
    title->layoutIfNeeded();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field->lineEdit())->text(QAccessible::Name), QStringLiteral("Search"));
    EXPECT_NE(AccessibleView::name(title), QStringLiteral("Inbox"));

    EXPECT_EQ(QAccessible::queryAccessibleInterface(named->textEdit())->text(QAccessible::Name), QStringLiteral("Title"));

    // The field around its editor is no second text of that name for a reader to say again.
    for (QWidget *frame : std::initializer_list<QWidget *>{field, named}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(frame);
        EXPECT_NE(iface->role(), QAccessible::EditableText);
        EXPECT_TRUE(iface->text(QAccessible::Name).isEmpty());
    }
}

// The controls of rows are Tab stops in the order the rows are seen, and they come before
// the list itself, so the stop after the list is what follows it on screen; an editor opened
// under a row (a wheel) comes after the list, where Tab from the rows meets it.
TEST_F(AccessibleList, RowControlsComeInTheTabOrderWhereTheyAreSeen)
{
    auto model = makeModel({{"Alpha", "Beta", "Gamma"}});
    View screen;
    screen.resize(320, 520);
    auto *tv = new TableView;
    screen.addSubview(tv);
    tv->registerClass<ButtonCell>(QStringLiteral("TextCell"));
    tv->setDataSource(model);
    tv->setDelegate(model);
    tv->setFrame(QRectF(0, 0, 320, 440));
    auto *after = new Button;
    after->setTitle(QStringLiteral("Add"));
    screen.addSubview(after);
    after->setFrame(QRectF(0, 460, 320, 44));
    screen.show();
    tv->reloadData();
    tv->layoutIfNeeded();

    QWidget *keyboard = tv->findChild<QAbstractScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    const auto button = [tv](int r) -> QWidget * { return static_cast<ButtonCell *>(tv->cellForRow({0, r}))->button; };
    const auto seen = [](const std::vector<QWidget *> &expected) {
        std::vector<QWidget *> order;
        QWidget *w = expected.front();
        for (int i = 0; i < 200 && order.size() < expected.size(); ++i, w = w->nextInFocusChain())
            if (std::find(expected.begin(), expected.end(), w) != expected.end())
                order.push_back(w);
        return order;
    };
    std::vector<QWidget *> expected{button(0), button(1), button(2), keyboard, after};
    EXPECT_EQ(seen(expected), expected);

    // A control moved elsewhere in the chain (a cell back from the reuse pool lands at its
    // end) is put back when the rows are laid out again.
    QWidget::setTabOrder(after, button(0));
    tv->reloadData();
    expected = {button(0), button(1), button(2), keyboard, after};
    EXPECT_EQ(seen(expected), expected);

    QWidget *wheel = button(1);
    kit::setTabStopFollowsList(wheel);
    tv->reloadData();
    expected.clear();
    for (int r = 0; r < 3; ++r)
        if (button(r) != wheel)
            expected.push_back(button(r));
    expected.insert(expected.end(), {keyboard, wheel, after});
    EXPECT_EQ(seen(expected), expected);
}

}  // namespace

#include "AccessibleListTests.moc"
