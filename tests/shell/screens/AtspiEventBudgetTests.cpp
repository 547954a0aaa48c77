#include "AtspiTour.h"

#include "modules/editor/customRepeat/CustomRepeatViewController.h"
#include "modules/editor/newTask/NewTaskViewController.h"
#include "modules/home/home/HomeViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/controls/PickerView.h"
#include "platform/calendarview/MonthGridView.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/views/AccessibleView.h"
#include "ui/cells/editor/PickerCell.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <vector>

namespace screentour {
namespace {

// A reader that listens to every event (as Orca does) drops what comes in a flood and falls
// seconds behind: opening a sheet must send it little more than the sheet, its focus and what
// it shows, and one step of the keyboard only what that step changed.
constexpr int sheetBudget = 60;
constexpr int stepBudget = 10;
// As a sheet opens, Orca walks every part of it that shows (for labels that name nothing), a few
// questions over the bus for each: a sheet shows it what it says, not the insides of its rows.
constexpr int sheetPartsBudget = 45;

QString text(const char *key) { return foundation::localized(QString::fromLatin1(key)); }

class AtspiEventBudget : public AtspiTour {
protected:
    struct Sheet {
        const char *name;
        const char *from;                                // the screen it opens from
        std::function<void(AtspiEventBudget &)> before;  // not counted
        std::function<void(AtspiEventBudget &)> open;
    };

    // Every sheet of the task editor, the custom repeat rule and the sheets of the home screen.
    static std::vector<Sheet> sheets()
    {
        const auto editorButton = [](QPointer<kit::Button> NewTaskViewController::*button) {
            return [button](AtspiEventBudget &t) {
                const auto editor = std::dynamic_pointer_cast<NewTaskViewController>(t.topmost());
                ASSERT_TRUE(editor) << "not on the task editor";
                t.tap((*editor).*button);
            };
        };
        const auto nothing = [](AtspiEventBudget &) {};
        return {
            {"due date", "newTask", nothing, editorButton(&NewTaskViewController::calendarButton)},
            {"reminder", "newTask", nothing, editorButton(&NewTaskViewController::localNotificationsButton)},
            {"repeat", "newTask", nothing, editorButton(&NewTaskViewController::reminderButton)},
            {"custom repeat", "newTask", editorButton(&NewTaskViewController::reminderButton),
             [](AtspiEventBudget &t) { ASSERT_TRUE(t.tapCell(text("kRepeatCustom"))); }},
            {"priority", "newTask", nothing, editorButton(&NewTaskViewController::flagButton)},
            {"notes", "newTask", nothing, editorButton(&NewTaskViewController::notesButton)},
            {"list", "newTask", nothing, editorButton(&NewTaskViewController::listButton)},
            {"new list", "home", nothing, [](AtspiEventBudget &t) { ASSERT_TRUE(t.tapCell(text("kNewList"))); }},
            {"settings", "home", nothing, [](AtspiEventBudget &t) { t.tap(t.home()->settingsButton); }},
        };
    }

    // The events `step` makes the program send, once they have all come.
    std::vector<AtspiEvent> eventsOf(const std::function<void()> &step)
    {
        probe_.takeAll();
        step();
        settleAll();
        return probe_.takeAll();
    }

    // The kinds of the events a wheel (a spin button) sent itself.
    static QStringList fromTheWheel(const std::vector<AtspiEvent> &events)
    {
        QStringList kinds;
        for (const AtspiEvent &e : events)
            if (e.role == QLatin1String("spin button"))
                kinds << e.type;
        return kinds;
    }

    // "42 events: 30 object:state-changed:showing, …", the kinds most sent first, and the
    // sources of the most sent kind (of every event, when they are few).
    static std::string tally(const std::vector<AtspiEvent> &events)
    {
        std::map<QString, int> byType;
        for (const AtspiEvent &e : events)
            ++byType[e.type];
        std::vector<std::pair<QString, int>> sorted(byType.begin(), byType.end());
        std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
        QStringList parts;
        for (const auto &[type, n] : sorted)
            parts << QStringLiteral("%1 %2").arg(n).arg(type);
        QStringList sources;
        for (const AtspiEvent &e : events)
            if (events.size() <= 40)
                sources << QStringLiteral("%1 %2 %3 “%4”").arg(e.type).arg(e.detail1).arg(e.role, e.name.left(40));
            else if (!sorted.empty() && e.type == sorted.front().first && sources.size() < 12)
                sources << QStringLiteral("%1 “%2”").arg(e.role, e.name.left(40));
        return QStringLiteral("%1 events: %2\n  e.g. %3").arg(events.size()).arg(parts.join(QStringLiteral(", ")), sources.join(QStringLiteral("; "))).toStdString();
    }
};

// Opening any of the sheets sends at most the budget, and so does closing it again.
TEST_F(AtspiEventBudget, OpeningASheetSendsLittleMoreThanTheSheet)
{
    QStringList over;
    for (const Sheet &sheet : sheets()) {
        SCOPED_TRACE(sheet.name);
        ASSERT_TRUE(open(stopNamed(QString::fromLatin1(sheet.from))));
        activate();
        probe_.walk();  // the reader has met the screen
        ASSERT_TRUE(probe_.listen(true)) << probe_.lastError().toStdString();
        sheet.before(*this);
        settleAll();
        const auto before = topmost();
        const auto events = eventsOf([&] { sheet.open(*this); });
        ASSERT_NE(topmost(), before) << "nothing opened";
        std::cout << "[ events ] opening " << sheet.name << ": " << tally(events) << std::endl;
        if (int(events.size()) > sheetBudget)
            over << QStringLiteral("%1: %2").arg(QString::fromLatin1(sheet.name)).arg(events.size());
    }
    EXPECT_TRUE(over.isEmpty()) << "over " << sheetBudget << " events: " << over.join(QStringLiteral(", ")).toStdString();
}

// An opened sheet shows a reader at most the budget of parts: its rows are leaves unless they
// hold a control that shows, its buttons are leaves, and a month leaves out its weekday initials.
TEST_F(AtspiEventBudget, AnOpenedSheetShowsTheReaderFewParts)
{
    QStringList over;
    for (const Sheet &sheet : sheets()) {
        SCOPED_TRACE(sheet.name);
        ASSERT_TRUE(open(stopNamed(QString::fromLatin1(sheet.from))));
        activate();
        sheet.before(*this);
        settleAll();
        sheet.open(*this);
        settleAll();
        const auto nodes = probe_.walk();
        QString dialog;
        for (const AtspiNode &n : nodes)
            if (n.role == QLatin1String("dialog"))
                dialog = n.path + QLatin1Char('/');
        ASSERT_FALSE(dialog.isEmpty()) << "no sheet showed";
        std::map<QString, int> byRole;
        int parts = 0;
        for (const AtspiNode &n : nodes)
            if (n.path.startsWith(dialog)) {
                ++parts;
                ++byRole[n.role];
            }
        QStringList tally;
        for (const auto &[role, n] : byRole)
            tally << QStringLiteral("%1 %2").arg(n).arg(role);
        std::cout << "[ parts ] " << sheet.name << ": " << parts << " (" << tally.join(QStringLiteral(", ")).toStdString() << ")"
                  << std::endl;
        if (parts > sheetPartsBudget)
            over << QStringLiteral("%1: %2").arg(QString::fromLatin1(sheet.name)).arg(parts);
    }
    EXPECT_TRUE(over.isEmpty()) << "over " << sheetPartsBudget << " parts: " << over.join(QStringLiteral(", ")).toStdString();
}

// A step of a wheel, by the keyboard and by the pointer, sends only that wheel's one new value
// (its name, what it sets, stays) and the names of the rows that show it; the focus stays where
// it is, told nothing new while the list reloads under it.
TEST_F(AtspiEventBudget, AWheelStepSendsOnlyWhatChanged)
{
    const auto editor = std::dynamic_pointer_cast<CustomRepeatViewController>(open(stopNamed(QStringLiteral("customRepeat"))));
    ASSERT_TRUE(editor);
    activate();
    ASSERT_TRUE(tapCell(text("kFrequency")));
    PickerCell *wheel = nullptr;
    for (auto *cell : editor->tableView->findChildren<PickerCell *>())
        if (cell->isVisible())
            wheel = cell;
    ASSERT_TRUE(wheel && wheel->pickerView);
    wheel->pickerView->setFocus(Qt::TabFocusReason);
    settleAll();
    probe_.walk();
    ASSERT_TRUE(probe_.listen(true)) << probe_.lastError().toStdString();

    const int from = wheel->pickerView->selectedRow(0);
    const auto down = eventsOf([&] { press(Qt::Key_Down); });
    std::cout << "[ events ] wheel Down: " << tally(down) << std::endl;
    EXPECT_NE(wheel->pickerView->selectedRow(0), from) << "Down did not turn the wheel";
    EXPECT_LE(int(down.size()), stepBudget) << tally(down);
    EXPECT_EQ(fromTheWheel(down), QStringList{QStringLiteral("object:property-change:accessible-value")}) << tally(down);

    // The interval by the pointer: "1 month" to "2 months".
    ASSERT_TRUE(tapCell(text("kEvery")));
    PickerCell *interval = nullptr;
    for (auto *cell : editor->tableView->findChildren<PickerCell *>())
        if (cell->isVisible() && cell->pickerView && kit::AccessibleView::name(cell->pickerView).startsWith(text("kEvery")))
            interval = cell;
    ASSERT_TRUE(interval && interval->pickerView);
    interval->pickerView->setFocus(Qt::TabFocusReason);
    settleAll();
    const int was = interval->pickerView->selectedRow(0);
    const auto turned = eventsOf([&] { interval->pickerView->turnWheelByUser(0, 1); });
    std::cout << "[ events ] interval wheel turned: " << tally(turned) << std::endl;
    EXPECT_NE(interval->pickerView->selectedRow(0), was);
    EXPECT_LE(int(turned.size()), stepBudget) << tally(turned);
    EXPECT_EQ(fromTheWheel(turned), QStringList{QStringLiteral("object:property-change:accessible-value")}) << tally(turned);
}

// An arrow in a list and in the month grid moves the focus: the reader hears the new item,
// not the whole list.
TEST_F(AtspiEventBudget, AnArrowSendsOnlyTheMove)
{
    for (const char *stop : {"todayList", "calendar"}) {
        SCOPED_TRACE(stop);
        const auto screen = open(stopNamed(QString::fromLatin1(stop)));
        ASSERT_TRUE(screen);
        activate();
        const bool grid = QLatin1String(stop) == QLatin1String("calendar");
        kit::ScrollView *list = nullptr;
        for (auto *w : screen->view()->findChildren<kit::ScrollView *>())
            if (!list && w->isVisible() && (qobject_cast<kit::TableView *>(w) || qobject_cast<kit::CollectionView *>(w))
                && grid == (qobject_cast<MonthGridView *>(w) != nullptr))
                list = w;
        ASSERT_TRUE(list);
        keyboardOf(list)->setFocus(Qt::TabFocusReason);
        settleAll();
        probe_.walk();
        ASSERT_TRUE(probe_.listen(true)) << probe_.lastError().toStdString();
        press(Qt::Key_Down);
        const auto events = eventsOf([&] { press(Qt::Key_Down); });
        std::cout << "[ events ] " << stop << " Down: " << tally(events) << std::endl;
        EXPECT_LE(int(events.size()), stepBudget) << tally(events);
    }
}

}  // namespace
}  // namespace screentour
