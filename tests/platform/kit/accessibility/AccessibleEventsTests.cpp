#include "tests/platform/kit/lists/ListTestSupport.h"
#include "tests/platform/kit/presentation/KitNavSupport.h"

#include "platform/kit/presentation/Window.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/controls/PickerView.h"
#include "platform/kit/controls/Switch.h"
#include "platform/kit/presentation/PercentDrivenInteractiveTransition.h"
#include "platform/kit/presentation/PresentationController.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/kit/presentation/ViewControllerTransitioningDelegate.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace kit;
using namespace kitlists;

namespace {

// What a reader was sent: the event, its view and what the view said as it arrived.
struct Heard {
    QAccessible::Event type;
    QPointer<QObject> object;
    QString name = {};
    bool checked = false;
    bool invisible = false;
    QVariant value = {};
    QString text = {};  // with a new value: the text a reader speaks for it
};

std::vector<Heard> &heard()
{
    static std::vector<Heard> events;
    return events;
}

// Reads what an event carries as Qt's AT-SPI bridge does (the name with a name change, the
// state with a state change), which is also what the kit counts as told.
void record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    if (!iface || !event->object())
        return;
    Heard h{event->type(), event->object()};
    if (event->type() == QAccessible::NameChanged)
        h.name = iface->text(QAccessible::Name);
    if (event->type() == QAccessible::ValueChanged) {
        h.value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
        if (QAccessibleTextInterface *text = iface->textInterface())
            h.text = text->text(0, text->characterCount());
    }
    if (event->type() == QAccessible::StateChanged || event->type() == QAccessible::SelectionAdd ||
        event->type() == QAccessible::SelectionRemove) {
        const QAccessible::State s = iface->state();
        h.checked = s.checked;
        h.invisible = s.invisible;
    }
    heard().push_back(h);
}

QString nameOf(QObject *o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); }
QString textOf(QObject *o)
{
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(o)->textInterface();
    return text ? text->text(0, text->characterCount()) : QStringLiteral("(no text)");
}
QAccessible::State stateOf(QObject *o) { return QAccessible::queryAccessibleInterface(o)->state(); }

// A one-component wheel of fixed texts.
class Wheel : public PickerViewDataSource, public PickerViewDelegate {
public:
    QStringList items;
    int numberOfComponents(PickerView &) override { return 1; }
    int numberOfRowsInComponent(PickerView &, int) override { return int(items.size()); }
    std::optional<QString> titleForRow(PickerView &, int row, int) override { return items.value(row); }
};

// A wheel of numbers that says what they count.
class CountingWheel : public Wheel {
public:
    std::optional<QString> accessibilityTitleForRow(PickerView &, int row, int) override
    {
        return items.value(row) + (items.value(row) == QLatin1String("1") ? QStringLiteral(" week") : QStringLiteral(" weeks"));
    }
};

// A sheet of its own style whose transition a gesture may drive: `dragged` says whether it
// starts under the finger.
class DraggableSheet : public kit::ViewControllerTransitioningDelegate {
public:
    class Drag : public kit::PercentDrivenInteractiveTransition {
    public:
        bool dragged = false;
        bool wantsInteractiveStart() const override { return dragged; }
    };
    std::shared_ptr<Drag> drag = std::make_shared<Drag>();
    std::shared_ptr<kit::ViewControllerInteractiveTransitioning>
    interactionControllerForPresentation(const std::shared_ptr<kit::ViewControllerAnimatedTransitioning> &) override
    {
        return drag;
    }
    std::shared_ptr<kit::ViewControllerInteractiveTransitioning>
    interactionControllerForDismissal(const std::shared_ptr<kit::ViewControllerAnimatedTransitioning> &) override
    {
        return drag;
    }
};

class AccessibleEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        AccessibleView::install();
        // The first question makes Qt's bridge, which turns on once it has reached the
        // accessibility bus; the session bus starts that one on demand, as a reader's start does.
        QAccessible::isActive();
        if (QDBusConnection::sessionBus().isConnected())
            QDBusConnection::sessionBus().interface()->startService(QStringLiteral("org.a11y.Bus"));
        QDeadlineTimer bus(15000);
        while (!QAccessible::isActive() && !bus.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!QAccessible::isActive())
            GTEST_SKIP() << "Qt's accessibility is off on this platform; the ctest entry tests_platform_accessible_events "
                            "runs these under run-over-atspi.sh";
        AccessibleView::listenInstead(record);
        heard().clear();
    }
    void TearDown() override
    {
        AccessibleView::listenInstead(nullptr);
        heard().clear();
    }

    // The end of the turn, when the kit tells what changed, and then what showed.
    static void endTurn()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The names announced for `o` since the last call, in order.
    static QStringList namesAnnouncedFor(const QObject *o)
    {
        QStringList names;
        for (const Heard &h : heard())
            if (h.type == QAccessible::NameChanged && h.object == o)
                names << h.name;
        return names;
    }
    static int count(QAccessible::Event type, const QObject *o)
    {
        return int(std::count_if(heard().begin(), heard().end(), [&](const Heard &h) { return h.type == type && h.object == o; }));
    }
};

// Scrolling a long list puts rows the reader has read to use for other texts: each such row
// is announced once, with the text it shows now; rows that kept their text, and rows the
// reader never read, are not announced.
TEST_F(AccessibleEvents, ARowReusedForAnotherTextIsAnnouncedOnceWithItsNewText)
{
    auto model = makeModel({rows(QStringLiteral("Task "), 40)});
    auto tv = makeTable(model, 440);
    tv->layoutIfNeeded();
    std::map<QWidget *, QString> read;
    for (const IndexPath &p : tv->indexPathsForVisibleRows())
        read[tv->cellForRow(p)] = nameOf(tv->cellForRow(p));
    ASSERT_GE(read.size(), 8u);
    endTurn();
    heard().clear();

    tv->setContentOffset(QPointF(0, 44 * 5));
    tv->layoutIfNeeded();
    endTurn();

    int reused = 0;
    for (const IndexPath &p : tv->indexPathsForVisibleRows()) {
        auto *cell = static_cast<TextCell *>(tv->cellForRow(p));
        const auto before = read.find(cell);
        if (before == read.end()) {
            EXPECT_TRUE(namesAnnouncedFor(cell).isEmpty()) << "a row never read: " << cell->text.toStdString();
            continue;
        }
        if (before->second == cell->text) {
            EXPECT_TRUE(namesAnnouncedFor(cell).isEmpty()) << cell->text.toStdString();
            continue;
        }
        ++reused;
        EXPECT_EQ(namesAnnouncedFor(cell), QStringList{cell->text}) << "was " << before->second.toStdString();
    }
    EXPECT_GT(reused, 0) << "no row read before was reused";
}

// A row bound again within one turn is announced once, in its last words; bound again to
// the same text, not at all.
TEST_F(AccessibleEvents, ANameIsAnnouncedOnceInItsLastWordsAndOnlyWhenItChanged)
{
    auto model = makeModel({{QStringLiteral("Alpha"), QStringLiteral("Beta")}});
    auto tv = makeTable(model);
    tv->layoutIfNeeded();
    auto *row = static_cast<TextCell *>(tv->cellForRow({0, 0}));
    ASSERT_EQ(nameOf(row), QStringLiteral("Alpha"));
    endTurn();
    heard().clear();

    row->configure(QStringLiteral("Gamma"));
    row->configure(QStringLiteral("Delta"));
    endTurn();
    EXPECT_EQ(namesAnnouncedFor(row), QStringList{QStringLiteral("Delta")});

    heard().clear();
    row->configure(QStringLiteral("Delta"));
    row->label->setHidden(true);
    row->label->setHidden(false);
    endTurn();
    EXPECT_TRUE(namesAnnouncedFor(row).isEmpty());
}

// A change reaches every name made of it: the row's texts, the switch named by the label
// beside it, the sheet named by its heading; a state word and a checked state too.
TEST_F(AccessibleEvents, AChangeIsAnnouncedOnEveryViewWhoseNameOrStateItMakes)
{
    View sheet;
    AccessibleView::setRole(&sheet, QAccessible::Dialog);
    sheet.resize(320, 400);
    auto *heading = new Label;
    heading->setText(QStringLiteral("Settings"));
    sheet.addSubview(heading);
    heading->setFrame(QRectF(16, 8, 200, 24));
    auto *row = new TableViewCell;
    sheet.addSubview(row);
    row->setFrame(QRectF(0, 40, 320, 44));
    auto *label = new Label;
    label->setText(QStringLiteral("Show overdue tasks"));
    row->contentView()->addSubview(label);
    auto *toggle = new Switch;
    row->contentView()->addSubview(toggle);
    toggle->setFrame(QRectF(250, 6, 51, 31));
    sheet.show();
    ASSERT_EQ(nameOf(&sheet), QStringLiteral("Settings"));
    ASSERT_EQ(nameOf(toggle), QStringLiteral("Show overdue tasks"));
    ASSERT_EQ(nameOf(row), QStringLiteral("Show overdue tasks"));
    (void)stateOf(row);
    endTurn();
    heard().clear();

    label->setText(QStringLiteral("Show late tasks"));
    heading->setText(QStringLiteral("List settings"));
    AccessibleView::setStateText(row, QStringLiteral("on"));
    endTurn();
    EXPECT_EQ(namesAnnouncedFor(toggle), QStringList{QStringLiteral("Show late tasks")});
    EXPECT_EQ(namesAnnouncedFor(row), QStringList{QStringLiteral("Show late tasks, on")});
    EXPECT_EQ(namesAnnouncedFor(&sheet), QStringList{QStringLiteral("List settings")});

    heard().clear();
    AccessibleView::setChecked(row, true);
    AccessibleView::setChecked(row, true);
    endTurn();
    EXPECT_EQ(count(QAccessible::StateChanged, row), 1);
    EXPECT_TRUE(heard().back().checked);
    heard().clear();
    AccessibleView::setChecked(row, false);
    endTurn();
    ASSERT_EQ(count(QAccessible::StateChanged, row), 1);
    EXPECT_FALSE(heard().back().checked);
}

// A wheel is a spin button named by what it sets; its text is the row it rests on, and so is
// its value: the row's place for a wheel of words, the number for a wheel of numbers, which a
// reader can set. The row that holds only the wheel says both. A turn tells the one new
// value (a reader speaks the text with it) and the row's new name, never a new name of the
// wheel. Turned while it cannot be read, it tells the value once it shows.
TEST_F(AccessibleEvents, AWheelAndItsRowSayTheValueAndAnnounceItsChange)
{
    auto wheel = std::make_shared<Wheel>();
    wheel->items = {QStringLiteral("Hourly"), QStringLiteral("Daily"), QStringLiteral("Weekly")};
    TableViewCell row;
    row.resize(320, 216);
    auto *picker = new PickerView;
    row.contentView()->addSubview(picker);
    picker->setFrame(QRectF(16, 0, 288, 216));
    picker->setDataSource(wheel);
    picker->setDelegate(wheel);
    picker->setAccessibleName(QStringLiteral("Frequency"));
    picker->reloadAllComponents();
    picker->selectRow(1, 0, false);
    row.show();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(picker);
    EXPECT_EQ(iface->role(), QAccessible::SpinBox);
    EXPECT_EQ(nameOf(picker), QStringLiteral("Frequency"));
    EXPECT_EQ(textOf(picker), QStringLiteral("Daily"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("Daily"));
    EXPECT_EQ(nameOf(&row), QStringLiteral("Frequency, Daily"));
    ASSERT_NE(iface->valueInterface(), nullptr);
    // The places of its rows lie below zero, where no wheel of numbers has a value: a reader
    // that says only values unlike the last one it said never takes "Weekly" for "2 weeks".
    EXPECT_EQ(iface->valueInterface()->currentValue(), QVariant(-2.0)) << "the place of its row";
    EXPECT_EQ(iface->valueInterface()->minimumValue(), QVariant(-3.0));
    EXPECT_EQ(iface->valueInterface()->maximumValue(), QVariant(-1.0));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&row)->valueInterface(), nullptr) << "only the wheel has a value";
    endTurn();
    heard().clear();

    picker->turnWheelByUser(0, 1);
    endTurn();
    EXPECT_TRUE(namesAnnouncedFor(picker).isEmpty())
        << "the wheel's name stays: " << namesAnnouncedFor(picker).join(u'|').toStdString();
    EXPECT_EQ(namesAnnouncedFor(&row), QStringList{QStringLiteral("Frequency, Weekly")});
    ASSERT_EQ(count(QAccessible::ValueChanged, picker), 1);
    const auto words =
        std::find_if(heard().begin(), heard().end(), [](const Heard &h) { return h.type == QAccessible::ValueChanged; });
    EXPECT_EQ(words->value, QVariant(-1.0));
    EXPECT_EQ(words->text, QStringLiteral("Weekly"));

    // The same wheel bound to numbers: the same interfaces, the numbers as its value.
    wheel->items = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    picker->reloadAllComponents();
    picker->selectRow(0, 0, false);
    ASSERT_EQ(QAccessible::queryAccessibleInterface(picker), iface);
    ASSERT_NE(iface->valueInterface(), nullptr);
    EXPECT_EQ(iface->valueInterface()->currentValue(), QVariant(1.0));
    EXPECT_EQ(iface->valueInterface()->minimumValue(), QVariant(1.0));
    EXPECT_EQ(iface->valueInterface()->maximumValue(), QVariant(4.0));
    endTurn();
    heard().clear();
    picker->turnWheelByUser(0, 1);
    endTurn();
    EXPECT_TRUE(namesAnnouncedFor(picker).isEmpty());
    ASSERT_EQ(count(QAccessible::ValueChanged, picker), 1);
    const auto told = std::find_if(heard().begin(), heard().end(), [](const Heard &h) { return h.type == QAccessible::ValueChanged; });
    EXPECT_EQ(told->value, QVariant(2.0));
    EXPECT_EQ(told->text, QStringLiteral("2"));

    // Bound again to the same value: nothing new to tell.
    heard().clear();
    picker->selectRow(1, 0, false);
    endTurn();
    EXPECT_EQ(count(QAccessible::ValueChanged, picker), 0);

    // Turned where it cannot be read, it says so once it shows again.
    row.hide();
    picker->turnWheelByUser(0, 1);
    endTurn();
    EXPECT_EQ(count(QAccessible::ValueChanged, picker), 0);
    row.show();
    endTurn();
    EXPECT_EQ(count(QAccessible::ValueChanged, picker), 1);
    heard().clear();

    iface->valueInterface()->setCurrentValue(4);
    endTurn();
    EXPECT_EQ(picker->selectedRow(0), 3);
    EXPECT_EQ(textOf(picker), QStringLiteral("4"));
    ASSERT_EQ(count(QAccessible::ValueChanged, picker), 1);

    // A reader sets a wheel of words by the place of its row.
    wheel->items = {QStringLiteral("Hourly"), QStringLiteral("Daily"), QStringLiteral("Weekly")};
    picker->reloadAllComponents();
    picker->selectRow(0, 0, false);
    endTurn();
    heard().clear();
    iface->valueInterface()->setCurrentValue(-1);
    endTurn();
    EXPECT_EQ(picker->selectedRow(0), 2);
    EXPECT_EQ(textOf(picker), QStringLiteral("Weekly"));
    EXPECT_EQ(count(QAccessible::ValueChanged, picker), 1);
}

// A wheel of numbers whose rows show a bare number says what it counts ("2 weeks") as its
// text, with each new value, and keeps the number as its value.
TEST_F(AccessibleEvents, AWheelOfNumbersSaysWhatTheyCount)
{
    auto wheel = std::make_shared<CountingWheel>();
    wheel->items = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    TableViewCell row;
    row.resize(320, 216);
    auto *picker = new PickerView;
    row.contentView()->addSubview(picker);
    picker->setFrame(QRectF(16, 0, 288, 216));
    picker->setDataSource(wheel);
    picker->setDelegate(wheel);
    picker->setAccessibleName(QStringLiteral("Every"));
    picker->reloadAllComponents();
    picker->selectRow(0, 0, false);
    row.show();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(picker);
    EXPECT_EQ(nameOf(picker), QStringLiteral("Every"));
    EXPECT_EQ(textOf(picker), QStringLiteral("1 week"));
    EXPECT_EQ(nameOf(&row), QStringLiteral("Every, 1 week"));
    ASSERT_NE(iface->valueInterface(), nullptr);
    EXPECT_EQ(iface->valueInterface()->currentValue(), QVariant(1.0));
    EXPECT_EQ(picker->titleForRow(1, 0), QStringLiteral("2")) << "the wheel still shows the number alone";
    endTurn();
    heard().clear();

    picker->turnWheelByUser(0, 1);
    endTurn();
    EXPECT_TRUE(namesAnnouncedFor(picker).isEmpty());
    EXPECT_EQ(namesAnnouncedFor(&row), QStringList{QStringLiteral("Every, 2 weeks")});
    EXPECT_EQ(iface->valueInterface()->currentValue(), QVariant(2.0));
    ASSERT_EQ(count(QAccessible::ValueChanged, picker), 1);
    const auto told =
        std::find_if(heard().begin(), heard().end(), [](const Heard &h) { return h.type == QAccessible::ValueChanged; });
    EXPECT_EQ(told->text, QStringLiteral("2 weeks"));
}

// A row showing `title` and, after it, `part`.
void showRow(TableViewCell &row, const QString &title, QWidget *part)
{
    row.resize(320, 44);
    auto *label = new Label;
    label->setText(title);
    row.contentView()->addSubview(label);
    row.contentView()->addSubview(part);
    row.show();
}

// A row with nothing to press, tick or type into is one leaf: its name says what it shows, and
// a reader searching a sheet for its labels asks nothing of the row's insides. A row with a
// control keeps its parts, so the control can be reached.
TEST_F(AccessibleEvents, ARowWithoutControlsIsOneLeaf)
{
    TableViewCell plain;
    showRow(plain, QStringLiteral("Weekly"), new ImageView);
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(&plain);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("Weekly"));
    EXPECT_EQ(row->childCount(), 0);
    EXPECT_EQ(row->child(0), nullptr);

    // A control the row has put away (a time picker hidden, whose own editor is not) leaves it
    // one leaf, until it shows again.
    TableViewCell withPickerAway;
    auto *picker = new DatePicker;
    picker->setHidden(true);
    showRow(withPickerAway, QStringLiteral("Monday"), picker);
    QAccessibleInterface *away = QAccessible::queryAccessibleInterface(&withPickerAway);
    EXPECT_EQ(away->childCount(), 0);
    picker->setHidden(false);
    EXPECT_GT(away->childCount(), 0);

    // A button is one leaf too: its name says its title; its label and image are not walked.
    Button close;
    close.setTitle(QStringLiteral("Close"));
    close.resize(80, 44);
    close.show();
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(&close);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Close"));
    EXPECT_EQ(button->childCount(), 0);

    TableViewCell withSwitch;
    auto *toggle = new Switch;
    showRow(withSwitch, QStringLiteral("Remind me"), toggle);
    QAccessibleInterface *other = QAccessible::queryAccessibleInterface(&withSwitch);
    ASSERT_GT(other->childCount(), 0);
    bool reached = false;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface *c = node->child(i)) {
                reached = reached || c->object() == toggle;
                walk(c);
            }
    };
    walk(other);
    EXPECT_TRUE(reached) << "the switch cannot be reached";
}

// A sheet over the window: every view under it, however deep, stops showing; the reader is
// told so of the outermost part it covers, not of each view inside (a flood it would drop),
// and once the sheet has gone, that the part shows again.
TEST_F(AccessibleEvents, WhatASheetCoversStopsShowingUntilItGoes)
{
    View window;
    window.resize(400, 300);
    auto *column = new View;
    window.addSubview(column);
    column->setFrame(QRectF(0, 0, 400, 300));
    auto *button = new Button;
    button->setTitle(QStringLiteral("Add a task"));
    column->addSubview(button);
    button->setFrame(QRectF(16, 16, 120, 44));
    window.show();
    ASSERT_FALSE(stateOf(button).invisible);
    ASSERT_FALSE(stateOf(column).invisible);
    endTurn();
    heard().clear();

    auto *overlay = new View;
    Window::markAsFocusScope(overlay);
    window.addSubview(overlay);
    overlay->setFrame(QRectF(0, 0, 400, 300));
    endTurn();
    EXPECT_TRUE(stateOf(button).invisible);
    EXPECT_TRUE(stateOf(column).invisible);
    EXPECT_FALSE(stateOf(overlay).invisible);
    EXPECT_EQ(count(QAccessible::ObjectHide, column), 1);
    EXPECT_EQ(count(QAccessible::ObjectHide, button), 0);
    // Out of reach, as for the mouse: nothing under it is met by a reader walking the tree.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(column)->childCount(), 0);

    heard().clear();
    delete overlay;
    endTurn();
    EXPECT_FALSE(stateOf(button).invisible);
    EXPECT_EQ(count(QAccessible::ObjectShow, column), 1);
    EXPECT_EQ(count(QAccessible::ObjectShow, button), 0);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(column)->childCount(), 1);
}

// A list that rebinds its rows puts each away for a moment and hands it back to the same place:
// a tick made then reaches the reader once the row shows again, as one change, and only if the
// row shows then and its state is not the one it had.
TEST_F(AccessibleEvents, ARowTickedWhileItsListRebindsItIsToldOnceItShowsAgain)
{
    const struct {
        const char *name;
        std::vector<bool> bound;  // the states given while the row is put away
        bool showsAgain;
        int told;
    } cases[] = {
        {"ticked", {true}, true, 1},
        {"ticked, unticked and ticked again", {true, false, true}, true, 1},
        {"ticked and back within the turn", {true, false}, true, 0},
        {"put away for good", {true}, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        View window;
        window.resize(320, 200);
        auto *row = new TableViewCell;
        window.addSubview(row);
        row->setFrame(QRectF(0, 0, 320, 44));
        auto *label = new Label;
        label->setText(QStringLiteral("Monday"));
        row->contentView()->addSubview(label);
        AccessibleView::setChecked(row, false);
        window.show();
        (void)stateOf(row);  // the reader has met it
        endTurn();
        heard().clear();

        row->hide();
        for (bool checked : c.bound)
            AccessibleView::setChecked(row, checked);
        if (c.showsAgain)
            row->show();
        endTurn();
        EXPECT_EQ(count(QAccessible::StateChanged, row), c.told);
        for (const Heard &h : heard())
            if (h.type == QAccessible::StateChanged && h.object == row)
                EXPECT_TRUE(h.checked);
    }
}

// A notice is read as it comes, once: a sheet that covered it and goes does not make the reader
// say it again; the same words told again later are news again.
TEST_F(AccessibleEvents, ANoticeIsToldOnceAndNotAgainWhenASheetGoes)
{
    View window;
    window.resize(400, 300);
    auto *button = new Button;
    button->setTitle(QStringLiteral("Undo"));
    window.addSubview(button);
    button->setFrame(QRectF(16, 16, 120, 44));
    window.show();
    endTurn();
    heard().clear();

    announceNotice(button, QStringLiteral("Undone: Milk"));
    endTurn();
    auto *notice = window.findChild<View *>(QStringLiteral("screenReaderNotice"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(nameOf(notice), QStringLiteral("Undone: Milk"));
    EXPECT_EQ(count(QAccessible::ObjectShow, notice), 1);

    for (int sheet = 0; sheet < 2; ++sheet) {
        heard().clear();
        auto *overlay = new View;
        Window::markAsFocusScope(overlay);
        window.addSubview(overlay);
        overlay->setFrame(QRectF(0, 0, 400, 300));
        endTurn();
        delete overlay;
        endTurn();
        EXPECT_EQ(count(QAccessible::ObjectShow, notice), 0) << "sheet " << sheet;
    }

    heard().clear();
    announceNotice(button, QStringLiteral("Undone: Milk"));
    endTurn();
    EXPECT_EQ(count(QAccessible::ObjectShow, notice), 1);
}

// A sheet is named by the screen it shows when that screen has a name, not by the first
// text it meets (a weekday letter above a month grid).
TEST_F(AccessibleEvents, ASheetIsNamedByItsScreenBeforeItsHeading)
{
    View sheet;
    AccessibleView::setRole(&sheet, QAccessible::Dialog);
    sheet.resize(320, 400);
    auto screen = std::make_shared<ViewController>();
    sheet.addSubview(screen->view());
    screen->view()->setFrame(QRectF(0, 0, 320, 400));
    auto *weekday = new Label;
    weekday->setText(QStringLiteral("S"));
    screen->view()->addSubview(weekday);
    sheet.show();
    EXPECT_EQ(nameOf(&sheet), QStringLiteral("S"));
    screen->view()->setAccessibleName(QStringLiteral("Due date"));
    EXPECT_EQ(nameOf(&sheet), QStringLiteral("Due date"));
}

// Only what the user can meet reaches the reader: a part shown with many views inside is told
// once, as a whole; a view that does not show (hidden, or in a hidden part) says nothing of its
// changes; the focus is told only for the widget that has it, where it rests once the turn is over.
TEST_F(AccessibleEvents, OnlyWhatTheUserCanMeetReachesTheReader)
{
    View window;
    window.resize(400, 300);
    auto *focused = new Button;
    focused->setTitle(QStringLiteral("Save"));
    window.addSubview(focused);
    focused->setFrame(QRectF(16, 16, 120, 44));
    window.show();
    QApplication::setActiveWindow(&window);
    focused->setFocus();
    endTurn();
    heard().clear();

    // A part that shows with forty rows inside.
    auto *part = new View;
    part->hide();
    window.addSubview(part);
    part->setFrame(QRectF(0, 80, 400, 220));
    std::vector<Label *> rows;
    for (int i = 0; i < 40; ++i) {
        auto *label = new Label;
        label->setText(QStringLiteral("Day %1").arg(i + 1));
        part->addSubview(label);
        label->setFrame(QRectF(0, i * 5, 100, 5));
        rows.push_back(label);
    }
    part->show();
    endTurn();
    EXPECT_EQ(count(QAccessible::ObjectShow, part), 1);
    QStringList others;
    for (const Heard &h : heard())
        if (h.object != part)
            others << QStringLiteral("%1 %2").arg(int(h.type), 0, 16).arg(QString::fromLatin1(h.object ? h.object->metaObject()->className() : "?"));
    EXPECT_TRUE(others.isEmpty()) << "the views inside were told too: " << others.join(QStringLiteral(", ")).toStdString();

    // Hidden again: renamed and focused behind the scenes, it says nothing.
    (void)nameOf(rows.front());
    part->hide();
    endTurn();
    heard().clear();
    rows.front()->setText(QStringLiteral("Monday"));
    rows.front()->setAccessibleName(QStringLiteral("Monday"));
    QAccessibleEvent hiddenFocus(rows.front(), QAccessible::Focus);
    QAccessible::updateAccessibility(&hiddenFocus);
    endTurn();
    EXPECT_TRUE(heard().empty()) << heard().size() << " events from a hidden part";

    // A focus event for a view that does not have the focus is not passed on; for the one that
    // has it, it is.
    auto *other = new Button;
    other->setTitle(QStringLiteral("Cancel"));
    window.addSubview(other);
    other->setFrame(QRectF(160, 16, 120, 44));
    other->show();
    endTurn();
    heard().clear();
    QAccessibleEvent stray(other, QAccessible::Focus);
    QAccessible::updateAccessibility(&stray);
    endTurn();
    EXPECT_EQ(count(QAccessible::Focus, other), 0);
    // A focus that goes away and comes back within the turn (a list reloading under it) moved
    // nothing for the user; one that moves is told once, at the end of the turn.
    other->setFocus();
    focused->setFocus();
    endTurn();
    EXPECT_EQ(count(QAccessible::Focus, other), 0);
    EXPECT_EQ(count(QAccessible::Focus, focused), 0);
    other->setFocus();
    EXPECT_EQ(count(QAccessible::Focus, other), 0);
    endTurn();
    EXPECT_EQ(count(QAccessible::Focus, other), 1);

    // A screen's view named as it loads, before it is put in a window, is no news to anyone.
    heard().clear();
    auto unplaced = std::make_unique<View>();
    unplaced->setAccessibleName(QStringLiteral("Due date"));
    endTurn();
    EXPECT_TRUE(heard().empty()) << heard().size() << " events from a view in no window";
}

// A selection that moves back and forth within a turn (a list reloading) is told once it is
// over, for the rows that end other than they began: a reader takes each event in turn.
TEST_F(AccessibleEvents, ASelectionMovedWithinATurnIsToldAsItEnds)
{
    auto model = makeModel({{"Alpha", "Beta", "Gamma"}});
    auto tv = makeTable(model);
    const auto none = TableView::ScrollPosition::none;
    tv->selectRow(IndexPath{0, 0}, false, none);
    endTurn();
    TableViewCell *alpha = tv->cellForRow({0, 0});
    TableViewCell *beta = tv->cellForRow({0, 1});
    TableViewCell *gamma = tv->cellForRow({0, 2});
    ASSERT_TRUE(alpha && beta && gamma);
    auto selections = [&](QObject *row) {
        return count(QAccessible::SelectionAdd, row) + count(QAccessible::SelectionRemove, row);
    };

    heard().clear();
    for (int row : {1, 0, 2, 1})
        tv->selectRow(IndexPath{0, row}, false, none);
    EXPECT_EQ(selections(alpha) + selections(beta) + selections(gamma), 0) << "told before the turn is over";
    endTurn();
    EXPECT_EQ(count(QAccessible::SelectionRemove, alpha), 1);
    EXPECT_EQ(count(QAccessible::SelectionAdd, beta), 1);
    EXPECT_EQ(selections(alpha) + selections(beta) + selections(gamma), 2);
    EXPECT_TRUE(stateOf(beta).selected);

    // Away and back within the turn: nothing moved for the reader.
    heard().clear();
    tv->selectRow(IndexPath{0, 2}, false, none);
    tv->selectRow(IndexPath{0, 1}, false, none);
    endTurn();
    EXPECT_EQ(selections(alpha) + selections(beta) + selections(gamma), 0);
}

// A list that takes the keyboard with a row highlighted is told once, as that row (selected
// first): a reader told of the list and then of its row walks the whole list twice before it
// speaks.
TEST_F(AccessibleEvents, AListThatTakesTheKeyboardIsToldAsItsHighlightedRow)
{
    auto model = makeModel({{"Alpha", "Beta", "Gamma"}});
    auto tv = makeTable(model);
    tv->activateWindow();
    QApplication::setActiveWindow(tv.get());
    QWidget *keyboard = tv->findChild<QAbstractScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(keyboard);
    keyboard->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keyboard, Qt::Key_Down);
    QTest::keyClick(keyboard, Qt::Key_Down);
    TableViewCell *beta = tv->cellForRow({0, 1});
    ASSERT_TRUE(beta);
    ASSERT_EQ(AccessibleView::currentItem(tv.get()), beta);
    keyboard->clearFocus();
    endTurn();
    heard().clear();

    // As a sheet gives the keyboard: to what holds the list, then to the list, in one turn.
    tv->setFocus(Qt::OtherFocusReason);
    keyboard->setFocus(Qt::TabFocusReason);
    endTurn();
    endTurn();
    EXPECT_EQ(count(QAccessible::Focus, keyboard), 0);
    EXPECT_EQ(count(QAccessible::Focus, beta), 1);
    const auto focusAt =
        std::find_if(heard().begin(), heard().end(), [&](const Heard &h) { return h.type == QAccessible::Focus; });
    EXPECT_TRUE(std::any_of(heard().begin(), focusAt, [&](const Heard &h) {
        return h.object == beta && h.type != QAccessible::Focus;
    })) << "the row's selection is not told before its focus";

    // An empty list has no row to stand for it: the list itself is told.
    auto none = makeTable(makeModel({{}}));
    none->activateWindow();
    QApplication::setActiveWindow(none.get());
    QWidget *emptyKeyboard = none->findChild<QAbstractScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(emptyKeyboard);
    heard().clear();
    emptyKeyboard->setFocus(Qt::TabFocusReason);
    endTurn();
    EXPECT_EQ(count(QAccessible::Focus, emptyKeyboard), 1);
    QApplication::setActiveWindow(nullptr);
}

// A switch says its new state as it flips, before what the flip sets off: the keyboard is still
// on it, and a reader speaks a state change of the control it is on.
TEST_F(AccessibleEvents, ASwitchTellsItsStateBeforeWhatItSetsOff)
{
    View window;
    window.resize(300, 100);
    auto *toggle = new Switch;
    window.addSubview(toggle);
    toggle->setFrame(QRectF(16, 16, 51, 31));
    auto *after = new Button;
    after->setTitle(QStringLiteral("Time"));
    window.addSubview(after);
    after->setFrame(QRectF(100, 16, 120, 44));
    window.show();
    QApplication::setActiveWindow(&window);
    toggle->setFocus();
    (void)stateOf(toggle);
    endTurn();
    heard().clear();
    bool stateFirst = false;
    toggle->addTarget(
        [&] {
            stateFirst = count(QAccessible::StateChanged, toggle) == 1;
            after->setFocus();
        },
        ControlEvent::valueChanged);
    toggle->sendActions(ControlEvent::touchUpInside);
    endTurn();
    EXPECT_TRUE(stateFirst) << "the state came after the focus moved";
    ASSERT_GE(count(QAccessible::StateChanged, toggle), 1);
    const auto told = std::find_if(heard().begin(), heard().end(), [&](const Heard &h) { return h.type == QAccessible::StateChanged && h.object == toggle; });
    EXPECT_TRUE(told->checked);
}

// While a reader listens, a sheet comes and goes at once: in its final place, with the keyboard
// in it and its focus told in the same turn as the key that opened it, so the reader reads a tree
// that holds still; and the keyboard is back where it was in the turn that closes it. Only a
// sheet the user drags follows the finger.
TEST_F(AccessibleEvents, ASheetComesAndGoesAtOnceWhileAReaderListens)
{
    struct Case {
        const char *what;
        ModalPresentationStyle style;
        bool dragged;
    };
    for (const Case &c : {Case{"the kit's slide", ModalPresentationStyle::formSheet, false},
                          Case{"a transition a gesture could drive", ModalPresentationStyle::custom, false},
                          Case{"a sheet dragged in", ModalPresentationStyle::custom, true}}) {
        SCOPED_TRACE(c.what);
        dispatch::ScopedVirtualClock clock;
        testsupport::ShownWindow window;
        window.open(QSize(800, 600));
        auto log = std::make_shared<QStringList>();
        auto root = std::make_shared<kittest::RecordingViewController>(QStringLiteral("root"), log);
        auto *field = new QLineEdit;
        root->view()->addSubview(field);
        window.show(root);
        QApplication::setActiveWindow(window.get());
        field->setFocus();
        endTurn();

        auto sheet = std::make_shared<kittest::RecordingViewController>(QStringLiteral("sheet"), log);
        auto *inside = new QLineEdit;
        sheet->view()->addSubview(inside);
        inside->setGeometry(16, 16, 200, 30);
        sheet->setModalPresentationStyle(c.style);
        auto drag = std::make_shared<DraggableSheet>();
        drag->drag->dragged = c.dragged;
        sheet->setTransitioningDelegate(drag);
        heard().clear();
        root->present(sheet, true);
        endTurn();
        const QRectF rest = sheet->presentationController()->frameOfPresentedViewInContainerView();
        if (c.dragged) {
            EXPECT_FALSE(sheet->isAppeared()) << "a dragged sheet waits for the finger";
            EXPECT_NE(sheet->view()->frame(), rest);
            drag->drag->finishInteractiveTransition();
            window.settle(1);
        }
        EXPECT_TRUE(sheet->isAppeared());
        EXPECT_EQ(sheet->view()->frame(), rest);
        EXPECT_EQ(QApplication::focusWidget(), inside);
        EXPECT_EQ(count(QAccessible::Focus, inside), 1);
        if (!c.dragged) {
            // The focus is told before the sheet that showed with it: the reader speaks on the focus.
            const auto at = [&](QAccessible::Event type, const QObject *o) {
                return std::find_if(heard().begin(), heard().end(),
                                    [&](const Heard &h) { return h.type == type && h.object == o; });
            };
            const QWidget *overlay = sheet->view()->parentWidget();
            ASSERT_NE(at(QAccessible::ObjectShow, overlay), heard().end());
            EXPECT_LT(at(QAccessible::Focus, inside), at(QAccessible::ObjectShow, overlay));
        }
        if (c.dragged) {
            QApplication::setActiveWindow(nullptr);
            continue;
        }

        sheet->dismiss(true);
        endTurn();
        EXPECT_EQ(root->presentedViewController(), nullptr);
        EXPECT_FALSE(sheet->isAppeared());
        EXPECT_EQ(QApplication::focusWidget(), field);
        QApplication::setActiveWindow(nullptr);
    }
}

}  // namespace
