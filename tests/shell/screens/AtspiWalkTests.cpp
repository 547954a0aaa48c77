#include "AtspiTour.h"

#include "modules/editor/customRepeat/CustomRepeatViewController.h"
#include "modules/home/home/HomeViewController.h"
#include "modules/settings/listSettings/ListSettingsViewController.h"
#include "modules/tasklists/list/ListViewController.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "platform/foundation/Strings.h"
#include "store/dates/AppCalendar.h"
#include "ui/cells/editor/PickerCell.h"
#include "ui/cells/editor/RepeatPreviewCell.h"
#include "ui/cells/listsettings/ChangeTitleCell.h"
#include "ui/cells/settings/ThemeItemView.h"
#include "platform/kit/controls/Switch.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/views/UndoView.h"
#include "platform/calendarview/MonthGridView.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/text/TextView.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>

namespace screentour {
namespace {

// The program as a screen reader meets it: every question and every event goes over the
// AT-SPI bus to a separate process and back.
class AtspiWalk : public AtspiTour {
protected:
    // The innermost node the probe reads as focused, if any: a list that has the keyboard is
    // focused too, and its highlighted item lies below it.
    std::optional<AtspiNode> focusedNode()
    {
        std::optional<AtspiNode> found;
        for (const AtspiNode &n : probe_.walk())
            if (n.has("focused"))
                found = n;
        return found;
    }
};

QString listing(const QStringList &lines) { return lines.join(QLatin1Char('\n')); }

// Every focusable node of every screen has a role and a name in words; the window says the
// program's name; a sheet is never an unnamed filler but a dialog named by its title, and
// nothing it dims is showing, however deep.
TEST_F(AtspiWalk, EveryScreenSaysEveryFocusableNodeInWords)
{
    // Screens whose first text is not their title (a weekday letter above a month grid).
    const std::map<QString, QString> titles = {{QStringLiteral("calendar"), foundation::localized(QStringLiteral("kCalendar"))},
                                               {QStringLiteral("calendarPreview"), foundation::localized(QStringLiteral("kListSettingsSortDueDate"))},
                                               {QStringLiteral("localNotifications"), foundation::localized(QStringLiteral("kNotificationsTitle"))}};
    QStringList faults;
    for (const Stop &stop : stops()) {
        if (!open(stop))
            continue;
        activate();
        const std::vector<AtspiNode> nodes = probe_.walk();
        if (nodes.empty()) {
            faults << stop.name() + QStringLiteral(": nothing read: ") + probe_.lastError();
            continue;
        }
        for (const QString &bad : nodesWithoutNameOrRole(nodes))
            faults << stop.name() + QStringLiteral(": ") + bad;
        bool windowNamed = false;
        for (const AtspiNode &n : nodes) {
            if ((n.role == QLatin1String("frame") || n.role == QLatin1String("window")) && n.name == QLatin1String("Quillory"))
                windowNamed = true;
            if (n.role == QLatin1String("filler") && n.has("focused"))
                faults << stop.name() + QStringLiteral(": focus lands on a filler at ") + n.path;
        }
        if (!windowNamed)
            faults << stop.name() + QStringLiteral(": no window named “Quillory”");
        if (!presents())
            continue;
        // The sheet on top is a dialog named by its title, and active: a reader takes it for the
        // window it works in, and a click in it keeps the reader on the focused control.
        const auto dialog = std::find_if(nodes.rbegin(), nodes.rend(), [](const AtspiNode &n) { return n.role == QLatin1String("dialog"); });
        if (dialog == nodes.rend())
            faults << stop.name() + QStringLiteral(": the sheet is no dialog");
        else if (!dialog->has("active"))
            faults << stop.name() + QStringLiteral(": the sheet is not active");
        else if (dialog->name.trimmed().size() < 2)
            faults << stop.name() + QStringLiteral(": the sheet is named “") + dialog->name + QStringLiteral("”");
        else if (const auto title = titles.find(stop.module); title != titles.end() && dialog->name != title->second)
            faults << stop.name() + QStringLiteral(": the sheet is named “") + dialog->name + QStringLiteral("”, not “") + title->second +
                          QStringLiteral("”");
        // Under a sheet nothing is showing: every node met, hidden parts included, that is not
        // inside the dialog says it is not showing.
        for (const AtspiNode &n : probe_.walk(true))
            if (n.has("showing") && !n.path.contains(QStringLiteral("/dialog")) && n.role != QLatin1String("frame") &&
                n.role != QLatin1String("application"))
                faults << stop.name() + QStringLiteral(": under the sheet, still showing: ") + n.path;
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << listing(faults).toStdString();
}

// The arrows move the highlight in a task list, in a picker and in the month grid; each move
// reaches the screen reader as the focus going to the new item, which says what it is (a day
// says its whole date). A list's highlighted row is its selected one; the grid's keyboard day
// is not chosen until Return, so it is focused and not selected.
TEST_F(AtspiWalk, ArrowsMoveTheFocusAndTheSelectionOverTheBus)
{
    struct Case {
        const char *stop;
        Qt::Key key;
        bool grid;
    };
    const Case cases[] = {{"todayList", Qt::Key_Down, false}, {"sort", Qt::Key_Down, false}, {"calendar", Qt::Key_Right, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stop);
        const auto screen = open(stopNamed(QString::fromLatin1(c.stop)));
        ASSERT_TRUE(screen);
        activate();
        ASSERT_TRUE(probe_.listen()) << probe_.lastError().toStdString();
        QWidget *list = nullptr;
        for (auto *w : screen->view()->findChildren<kit::ScrollView *>()) {
            const bool isGrid = qobject_cast<MonthGridView *>(w) != nullptr;
            const bool isList = qobject_cast<kit::TableView *>(w) || qobject_cast<kit::CollectionView *>(w);
            if (w->isVisible() && isList && isGrid == c.grid) {
                list = w;
                break;
            }
        }
        ASSERT_TRUE(list) << "no list on the screen";
        keyboardOf(list)->setFocus(Qt::TabFocusReason);
        settleAll();
        probe_.forget();
        press(c.key);
        press(c.key);
        QWidget *current = kit::AccessibleView::currentItem(list);
        ASSERT_TRUE(current) << "the arrows highlighted nothing";
        const QString name = kit::AccessibleView::name(current);
        ASSERT_FALSE(name.isEmpty());
        // The reader hears the new row become selected, and only then the focus reach it.
        if (!c.grid) {
            const auto selected = probe_.waitFor(QStringLiteral("object:state-changed:selected"), name);
            ASSERT_TRUE(selected) << probe_.lastError().toStdString();
            EXPECT_EQ(selected->detail1, 1);
        }
        const auto focused = probe_.waitFor(QStringLiteral("object:state-changed:focused"), name);
        ASSERT_TRUE(focused) << probe_.lastError().toStdString();
        EXPECT_EQ(focused->role, QStringLiteral("list item"));
        EXPECT_EQ(focused->has("selected"), !c.grid) << "a row's highlight is its selection; the grid's is not";
        if (c.grid) {
            static const QRegularExpression fullDate(QStringLiteral("^\\w+day, \\w+ \\d{1,2}$"));
            EXPECT_TRUE(fullDate.match(focused->name).hasMatch()) << focused->name.toStdString();
        }
        const auto node = focusedNode();
        ASSERT_TRUE(node) << "nothing focused in the tree";
        EXPECT_EQ(node->name, name);
        EXPECT_EQ(node->has("selected"), !c.grid);
    }
}

// A tick from the keyboard: the check is a check box that is told checked, the focus stays on
// the task's row (which now says it is done), the banner is announced and its Undo is the
// next Tab stop, with the row the one before it.
TEST_F(AtspiWalk, ATickKeepsTheFocusOnTheRowAndAnnouncesTheBanner)
{
    const auto today = std::dynamic_pointer_cast<TodayListViewController>(open(stopNamed(QStringLiteral("todayList"))));
    ASSERT_TRUE(today);
    activate();
    ASSERT_TRUE(probe_.listen()) << probe_.lastError().toStdString();
    CheckCell *row = nullptr;
    for (auto *cell : today->tableView()->findChildren<CheckCell *>())
        if (cell->isVisible() && !cell->checkButton->isSelected() && cell->titleTextView->text() == QLatin1String("Call the dentist"))
            row = cell;
    ASSERT_TRUE(row);
    const QString title = row->titleTextView->text();
    row->checkButton->setFocus(Qt::TabFocusReason);
    settleAll();
    const auto box = focusedNode();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->role, QStringLiteral("check box"));
    EXPECT_FALSE(box->has("checked"));
    probe_.forget();

    press(Qt::Key_Space);
    const auto ticked = probe_.waitFor(QStringLiteral("object:state-changed:checked"), box->name);
    ASSERT_TRUE(ticked) << "the tick was not told: " << probe_.lastError().toStdString();
    EXPECT_EQ(ticked->role, QStringLiteral("check box"));
    EXPECT_EQ(ticked->detail1, 1);
    // The banner's own texts show with it; the banner itself must come as a notification (what a
    // screen reader speaks as it shows), saying the key that undoes.
    std::optional<AtspiEvent> banner;
    do
        banner = probe_.waitFor(QStringLiteral("object:state-changed:showing"), QStringLiteral("Task completed. Ctrl+Z to undo"));
    while (banner && banner->role != QLatin1String("notification"));
    ASSERT_TRUE(banner) << "no notification showed: " << probe_.lastError().toStdString();
    const auto focused = focusedNode();
    ASSERT_TRUE(focused) << "nothing focused after the tick";
    EXPECT_EQ(focused->role, QStringLiteral("list item"));
    EXPECT_TRUE(focused->name.contains(title)) << focused->name.toStdString();
    EXPECT_TRUE(focused->name.contains(QStringLiteral(", done"))) << focused->name.toStdString();
    bool checked = false;
    for (const AtspiNode &n : probe_.walk())
        if (n.role == QLatin1String("check box") && n.path.contains(title) && n.has("checked"))
            checked = true;
    EXPECT_TRUE(checked) << "the ticked row's check box is not checked";

    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), today->undoView()->cancelViewButton.data());
    const auto undo = probe_.waitFor(QStringLiteral("object:state-changed:focused"), QStringLiteral("Undo"));
    ASSERT_TRUE(undo) << probe_.lastError().toStdString();
    EXPECT_EQ(undo->role, QStringLiteral("push button"));

    // Shift+Tab goes back to the ticked row.
    press(Qt::Key_Backtab);
    const auto back = focusedNode();
    ASSERT_TRUE(back) << "nothing focused after Shift+Tab";
    EXPECT_EQ(back->role, QStringLiteral("list item"));
    EXPECT_TRUE(back->name.contains(title)) << back->name.toStdString();
}

// A tick of a repeating task is one change for the reader: its box says "checked" once, and
// nothing that has the focus (or that the focus goes to) says "not checked" as the next
// occurrence takes the row.
TEST_F(AtspiWalk, ATickOfARepeatingTaskIsOneStateChange)
{
    // Today keeps the done task; its list shows the next occurrence as a row of its own too.
    for (const char *stop : {"todayList", "list"}) {
        SCOPED_TRACE(stop);
        const auto screen = open(stopNamed(QString::fromLatin1(stop)));
        ASSERT_TRUE(screen);
        activate();
        const QString title = QStringLiteral("Prepare the quarterly report");
        CheckCell *row = nullptr;
        for (auto *cell : screen->view()->findChildren<CheckCell *>())
            if (cell->isVisible() && !cell->checkButton->isSelected() && cell->titleTextView->text() == title)
                row = cell;
        ASSERT_TRUE(row) << "no open repeating task";
        row->checkButton->setFocus(Qt::TabFocusReason);
        settleAll();
        probe_.walk();
        ASSERT_TRUE(probe_.listen(true)) << probe_.lastError().toStdString();
        probe_.takeAll();

        press(Qt::Key_Space);
        settleAll();
        const std::vector<AtspiEvent> events = probe_.takeAll(1.0);
        QStringList told, checks;
        for (const AtspiEvent &e : events) {
            told << QStringLiteral("%1 %2 %3 “%4”").arg(e.type).arg(e.detail1).arg(e.role, e.name);
            if (e.type == QLatin1String("object:state-changed:checked") && e.name.contains(title))
                checks << QString::number(e.detail1);
        }
        const std::string all = told.join(QStringLiteral("\n  ")).toStdString();
        std::cout << "[ events ] a repeating task ticked in " << stop << ":\n  " << all << std::endl;
        EXPECT_EQ(checks, QStringList{QStringLiteral("1")}) << all;
        // Where the focus rests: the ticked task, done.
        const auto focused = focusedNode();
        ASSERT_TRUE(focused);
        EXPECT_TRUE(focused->name.contains(title)) << focused->name.toStdString();
        EXPECT_TRUE(focused->name.contains(QStringLiteral(", done"))) << focused->name.toStdString();
        probe_.forget();
    }
}

// A weekday of the custom rule ticked or unticked by the keyboard is one change of the row the
// reader's focus is on: the list binds every row afresh in place, and the reader hears the
// row's checked state once, from the row it follows, and the keyboard stays there.
TEST_F(AtspiWalk, AWeekdayTickIsOneStateChangeOfTheFocusedRow)
{
    const auto editor = std::dynamic_pointer_cast<CustomRepeatViewController>(open(stopNamed(QStringLiteral("customRepeat"))));
    ASSERT_TRUE(editor);
    activate();
    kit::TableView &table = *editor->tableView;
    ASSERT_TRUE(tapCell(foundation::localized(QStringLiteral("kFrequency"))));
    kit::PickerView *wheel = nullptr;
    for (auto *cell : table.findChildren<PickerCell *>())
        if (cell->isVisible())
            wheel = cell->pickerView;
    ASSERT_TRUE(wheel);
    wheel->setFocus(Qt::TabFocusReason);
    const QString weekly = foundation::localized(QStringLiteral("kWeekly"));
    for (int i = 0; i < 6 && wheel->titleForRow(wheel->selectedRow(0), 0) != weekly; ++i)
        press(Qt::Key_Down);
    ASSERT_EQ(wheel->titleForRow(wheel->selectedRow(0), 0), weekly);
    QWidget *keyboard = keyboardOf(&table);
    keyboard->setFocus(Qt::BacktabFocusReason);
    settleAll();

    const QStringList days = AppCalendar::current().weekdaySymbols();
    const auto current = [&] { return dynamic_cast<RepeatPreviewCell *>(kit::AccessibleView::currentItem(&table)); };
    const auto chosen = [](const RepeatPreviewCell *row) { return !row->checkImageView->isHidden(); };
    // The weekday rows as they show now, top to bottom.
    const auto weekdayRows = [&] {
        std::vector<RepeatPreviewCell *> rows;
        for (auto *cell : table.findChildren<RepeatPreviewCell *>())
            if (cell->isVisible() && days.contains(cell->titleLabel->text()))
                rows.push_back(cell);
        std::sort(rows.begin(), rows.end(), [&](auto *a, auto *b) { return *table.indexPath(a) < *table.indexPath(b); });
        return rows;
    };
    const auto arrowTo = [&](const QString &day) {
        for (int i = 0; i < 24; ++i) {
            RepeatPreviewCell *row = current();
            if (row && row->titleLabel->text() == day)
                return true;
            std::optional<kit::IndexPath> target;
            for (RepeatPreviewCell *r : weekdayRows())
                if (r->titleLabel->text() == day)
                    target = table.indexPath(r);
            const auto here = row ? table.indexPath(row) : std::nullopt;
            press(here && target && *here > *target ? Qt::Key_Up : Qt::Key_Down);
        }
        return false;
    };
    // Two days ticked one after the other (the second is a row of a list rebound once already),
    // then the one the rule started with taken away.
    QString first, second, started;
    for (RepeatPreviewCell *row : weekdayRows()) {
        const QString day = row->titleLabel->text();
        if (chosen(row) && started.isEmpty())
            started = day;
        else if (!chosen(row) && first.isEmpty())
            first = day;
        else if (!chosen(row) && second.isEmpty())
            second = day;
    }
    ASSERT_FALSE(first.isEmpty() || second.isEmpty() || started.isEmpty()) << "the weekly rule shows no weekday rows to toggle";
    probe_.walk();
    ASSERT_TRUE(probe_.listen(true)) << probe_.lastError().toStdString();
    const struct {
        QString day;
        int checked;
    } ticks[] = {{first, 1}, {second, 1}, {started, 0}};
    for (const auto &tick : ticks) {
        SCOPED_TRACE(tick.day.toStdString());
        ASSERT_TRUE(arrowTo(tick.day)) << "the arrows never reach the row";
        settleAll();
        probe_.takeAll();

        press(Qt::Key_Return);
        const std::vector<AtspiEvent> events = probe_.takeAll(1.0);
        QStringList told, checks;
        for (const AtspiEvent &e : events) {
            told << QStringLiteral("%1 %2 %3 “%4” [%5]")
                        .arg(e.type)
                        .arg(e.detail1)
                        .arg(e.role, e.name, e.states.join(QLatin1Char(' ')));
            if (e.type == QLatin1String("object:state-changed:checked"))
                checks << QStringLiteral("%1 %2%3")
                              .arg(e.name.startsWith(tick.day) ? tick.day : e.name)
                              .arg(e.detail1)
                              .arg(e.has("focused") ? QStringLiteral(" focused") : QString());
        }
        const std::string all = told.join(QStringLiteral("\n  ")).toStdString();
        std::cout << "[ events ] " << tick.day.toStdString() << " toggled:\n  " << all << std::endl;
        // Told by the row the reader follows (it is focused as it says so), and by no other.
        EXPECT_EQ(checks.join(QStringLiteral("; ")).toStdString(),
                  QStringLiteral("%1 %2 focused").arg(tick.day).arg(tick.checked).toStdString())
            << all;
        EXPECT_EQ(QApplication::focusWidget(), keyboard);
        RepeatPreviewCell *row = current();
        ASSERT_TRUE(row);
        EXPECT_EQ(row->titleLabel->text(), tick.day) << "the keyboard went to another row";
        EXPECT_EQ(chosen(row), tick.checked == 1);
        const auto focused = focusedNode();
        ASSERT_TRUE(focused);
        EXPECT_TRUE(focused->name.startsWith(tick.day)) << focused->name.toStdString();
        // A check box, whose new state a reader says in place (of a list item it says nothing).
        EXPECT_EQ(focused->role, QStringLiteral("check box"));
        EXPECT_EQ(focused->has("checked"), tick.checked == 1);
    }
}

// An arrow among the theme tiles chooses the next one and the reader hears it as a radio button
// that is checked: the keyboard stays on that tile as the choice redraws the row.
TEST_F(AtspiWalk, AnArrowAmongTheThemesLandsOnTheChosenRadio)
{
    const auto screen = open(stopNamed(QStringLiteral("appearance")));
    ASSERT_TRUE(screen);
    activate();
    for (auto *toggle : screen->view()->findChildren<kit::Switch *>())
        if (toggle->isVisible() && toggle->isOn())
            tap(toggle);
    settleAll();
    QList<ThemeItemView *> tiles;
    for (auto *tile : screen->view()->findChildren<ThemeItemView *>())
        if (tile->isVisible())
            tiles << tile;
    std::sort(tiles.begin(), tiles.end(),
              [](QWidget *a, QWidget *b) { return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x(); });
    ASSERT_EQ(tiles.size(), 2);
    const QPointer<ThemeItemView> second = tiles[1];
    const QString dark = second->coverButton->accessibleName();
    tiles[0]->coverButton->setFocus(Qt::TabFocusReason);
    settleAll();
    ASSERT_TRUE(probe_.listen(true)) << probe_.lastError().toStdString();
    probe_.takeAll();

    press(Qt::Key_Right);
    const auto moved = probe_.waitFor(QStringLiteral("object:state-changed:focused"), dark);
    ASSERT_TRUE(moved) << "the focus was not told: " << probe_.lastError().toStdString();
    EXPECT_EQ(moved->role, QStringLiteral("radio button"));
    EXPECT_TRUE(moved->has("checked")) << "told before it was chosen: " << moved->states.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(second) << "the tile was made anew";
    EXPECT_EQ(QApplication::focusWidget(), second->coverButton.data());
    const auto focused = focusedNode();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->role, QStringLiteral("radio button"));
    EXPECT_EQ(focused->name, dark);
    EXPECT_TRUE(focused->has("checked"));
}

// The scale Qt draws the program at: what QT_SCALE_FACTOR says, 1 without it.
double drawnScale()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && scale > 0 ? scale : 1.0;
}

// Where the X server has put the window's top-left corner, in the screen's pixels: asked of
// the server itself, not of Qt.
std::optional<QPoint> placeOnTheXScreen(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window || !window->windowHandle())
        return std::nullopt;
    xcb_connection_t *connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto cookie = xcb_translate_coordinates(connection, xcb_window_t(window->winId()), root, 0, 0);
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(connection, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    const QPoint at(reply->dst_x, reply->dst_y);
    std::free(reply);
    return at;
}

// A magnifier or a click by an assistive tool goes where the reader says a control is: the
// window, the split between its columns, a button, a task row and the editors that have the
// keyboard as the user types (a list's name in its settings, a new list's name, a reminder's
// date) are where the X server shows them, at any scale (the ctest entry runs this again with
// QT_SCALE_FACTOR=2).
TEST_F(AtspiWalk, ExtentsAreWhereTheViewsAreOnTheScreen)
{
    const double scale = drawnScale();
    // The node of `view`; an editor is the inner one of the two named alike (the field around
    // it is the other).
    const auto expectWhereShown = [&](QWidget *view, const QString &role, bool inner = false) {
        const QString name = inner ? view->accessibleName() : kit::AccessibleView::name(view);
        SCOPED_TRACE(name.toStdString());
        const auto origin = placeOnTheXScreen(window());
        ASSERT_TRUE(origin) << "the X server did not say where the window is";
        const std::vector<AtspiNode> nodes = probe_.walk();
        const AtspiNode *node = nullptr;
        for (const AtspiNode &n : nodes)
            if (n.role == role && n.name == name && (!node || inner))
                node = &n;
        ASSERT_TRUE(node) << "not in the tree";
        const QPoint inWindow = view->mapTo(window(), QPoint());
        const QRect expected(QPoint(origin->x() + qRound(inWindow.x() * scale), origin->y() + qRound(inWindow.y() * scale)),
                             QSize(qRound(view->width() * scale), qRound(view->height() * scale)));
        const QRect got = node->extents;
        EXPECT_LE(std::abs(got.x() - expected.x()), 1) << got.x() << " for " << expected.x();
        EXPECT_LE(std::abs(got.y() - expected.y()), 1) << got.y() << " for " << expected.y();
        EXPECT_LE(std::abs(got.width() - expected.width()), 1) << got.width() << " for " << expected.width();
        EXPECT_LE(std::abs(got.height() - expected.height()), 1) << got.height() << " for " << expected.height();
    };

    const auto today = std::dynamic_pointer_cast<TodayListViewController>(open(stopNamed(QStringLiteral("todayList"))));
    ASSERT_TRUE(today);
    activate();
    settleAll();
    QWidget *add = nullptr;
    for (auto *button : today->view()->findChildren<kit::Button *>())
        if (button->isVisible() && button->currentTitle() == foundation::localized(QStringLiteral("kAddNewTask")))
            add = button;
    QWidget *row = nullptr;
    for (auto *cell : today->tableView()->findChildren<CheckCell *>())
        if (cell->isVisible() && (!row || cell->y() < row->y()))
            row = cell;
    auto *columns = window()->findChild<QSplitter *>();
    ASSERT_TRUE(add && row && columns);
    expectWhereShown(window(), QStringLiteral("frame"));
    expectWhereShown(columns, QStringLiteral("split pane"));
    expectWhereShown(add, QStringLiteral("push button"));
    expectWhereShown(row, QStringLiteral("list item"));

    // The text editors, and the date editor of the reminder's picker (a spin button).
    for (const auto &[stop, role] : {std::pair{"listSettings", "text"}, {"newList", "text"}, {"localNotifications", "spin button"}}) {
        SCOPED_TRACE(stop);
        ASSERT_TRUE(open(stopNamed(QString::fromLatin1(stop))));
        activate();
        settleAll();
        const bool dates = QLatin1String(role) == QLatin1String("spin button");
        QWidget *editor = nullptr;
        for (QWidget *w : topmost()->view()->findChildren<QWidget *>())
            if (!editor && w->isVisible()
                && (dates ? qobject_cast<QDateTimeEdit *>(w) != nullptr
                          : (qobject_cast<QLineEdit *>(w) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget())) || qobject_cast<QTextEdit *>(w)))
                editor = w;
        ASSERT_TRUE(editor) << "no editor on the screen";
        expectWhereShown(editor, QString::fromLatin1(role), true);
    }
}

// A reader that listens while things change hears the new names: a renamed list's row once
// the sheet that renamed it has gone, a frequency row with its new words and its wheel with
// its new value once the wheel has turned, and a row reused for another task as the list
// scrolls.
TEST_F(AtspiWalk, ChangedNamesReachAListeningReader)
{
    const QString nameChange = QStringLiteral("object:property-change:accessible-name");
    {
        SCOPED_TRACE("a list renamed");
        const auto list = std::dynamic_pointer_cast<ListViewController>(open(stopNamed(QStringLiteral("list"))));
        ASSERT_TRUE(list);
        activate();
        probe_.walk();  // the reader has met the home screen's rows
        ASSERT_TRUE(probe_.listen()) << probe_.lastError().toStdString();
        probe_.forget();
        tap(list->dotsButton() && list->dotsButton()->isVisible() ? list->dotsButton() : list->dotsButtonRegular());
        const auto settings = std::dynamic_pointer_cast<ListSettingsViewController>(topmost());
        ASSERT_TRUE(settings);
        ChangeTitleCell *title = nullptr;
        for (auto *cell : settings->view()->findChildren<ChangeTitleCell *>())
            if (cell->isVisible())
                title = cell;
        ASSERT_TRUE(title && title->textField);
        title->textField->becomeFirstResponder();
        title->textField->setText(QString());
        title->textField->typeText(QStringLiteral("Work and study"));
        title->textField->typeReturn();
        settleAll();
        tap(settings->closeButton);
        ASSERT_FALSE(presents());
        const auto renamed = probe_.waitFor(nameChange, QStringLiteral("Work and study"));
        ASSERT_TRUE(renamed) << probe_.lastError().toStdString();
    }
    {
        SCOPED_TRACE("a wheel turned");
        const auto editor = std::dynamic_pointer_cast<CustomRepeatViewController>(open(stopNamed(QStringLiteral("customRepeat"))));
        ASSERT_TRUE(editor);
        activate();
        ASSERT_TRUE(tapCell(foundation::localized(QStringLiteral("kFrequency"))));
        PickerCell *wheel = nullptr;
        for (auto *cell : editor->tableView->findChildren<PickerCell *>())
            if (cell->isVisible())
                wheel = cell;
        ASSERT_TRUE(wheel && wheel->pickerView);
        probe_.walk();
        ASSERT_TRUE(probe_.listen()) << probe_.lastError().toStdString();
        probe_.forget();
        // One frequency further on (back, from the last).
        const int from = wheel->pickerView->selectedRow(0);
        const int to = from + 1 < wheel->items.size() ? from + 1 : from - 1;
        ASSERT_GE(to, 0);
        wheel->pickerView->turnWheelByUser(0, to - from);
        settleAll();
        // The wheel tells its new value, with the words a reader speaks for it; the rows that
        // show the frequency tell their new names.
        const auto value = probe_.waitForLeavingTheRest(QStringLiteral("object:property-change:accessible-value"));
        ASSERT_TRUE(value) << "the wheel told no new value: " << probe_.lastError().toStdString();
        EXPECT_EQ(value->role, QStringLiteral("spin button"));
        EXPECT_EQ(value->name, foundation::localized(QStringLiteral("kFrequency")));
        EXPECT_EQ(value->data, wheel->items.at(to));
        const QString said = foundation::localized(QStringLiteral("kFrequency")) + QStringLiteral(", ") + wheel->items.at(to);
        bool wheelRenamed = false, rowTold = false;
        for (const AtspiEvent &e : probe_.takeAll()) {
            wheelRenamed = wheelRenamed || (e.type == nameChange && e.role == QLatin1String("spin button"));
            rowTold = rowTold || (e.type == nameChange && e.role == QLatin1String("list item") && e.name.contains(said));
        }
        EXPECT_FALSE(wheelRenamed) << "the wheel's name says what it sets, not its value";
        EXPECT_TRUE(rowTold) << "the row that shows the frequency was not told: " << probe_.lastError().toStdString();
    }
    {
        SCOPED_TRACE("a row reused");
        // Enough tasks in the Inbox that scrolling puts rows to use for others.
        for (int i = 0; i < 40; ++i) {
            addTask({.name = QStringLiteral("Inbox errand %1").arg(i + 1)});
            clock_->advance(0.001);
        }
        settleAll();
        const auto inbox = open(stopNamed(QStringLiteral("inboxList")));
        ASSERT_TRUE(inbox);
        activate();
        kit::TableView *table = nullptr;
        for (auto *t : inbox->view()->findChildren<kit::TableView *>())
            if (t->isVisible())
                table = t;
        ASSERT_TRUE(table);
        probe_.walk();
        std::map<CheckCell *, QString> before;
        for (auto *cell : table->findChildren<CheckCell *>())
            if (cell->isVisible())
                before[cell] = kit::AccessibleView::name(cell);
        ASSERT_TRUE(probe_.listen()) << probe_.lastError().toStdString();
        probe_.forget();
        table->setContentOffset(QPointF(0, table->contentOffset().y() + table->height() * 0.75));
        settleAll();
        CheckCell *reused = nullptr;
        for (auto *cell : table->findChildren<CheckCell *>())
            if (const auto was = before.find(cell); cell->isVisible() && was != before.end() && was->second != kit::AccessibleView::name(cell))
                reused = cell;
        ASSERT_TRUE(reused) << "scrolling reused no row";
        const auto told = probe_.waitFor(nameChange, kit::AccessibleView::name(reused));
        ASSERT_TRUE(told) << probe_.lastError().toStdString();
        EXPECT_EQ(told->role, QStringLiteral("list item"));
    }
}

// A list made from the keyboard: once the sheet has gone, the keyboard is back on the new
// list's row and a reader that listened all along hears the focus reach it by its new name.
TEST_F(AtspiWalk, ANewListIsHeardByItsNameWhenTheFocusReachesIt)
{
    ASSERT_TRUE(open(stopNamed(QStringLiteral("home"))));
    activate();
    kit::CollectionView *lists = home()->collectionView;
    ASSERT_TRUE(lists);
    probe_.walk();  // the reader has met the home screen's rows
    ASSERT_TRUE(probe_.listen()) << probe_.lastError().toStdString();
    keyboardOf(lists)->setFocus(Qt::TabFocusReason);
    lists->focusItem(kit::IndexPath::forItem(lists->numberOfItemsInSection(1) - 1, 1));
    settleAll();
    ASSERT_EQ(kit::AccessibleView::name(kit::AccessibleView::currentItem(lists)), foundation::localized(QStringLiteral("kNewList")));
    press(Qt::Key_Return);
    ASSERT_TRUE(presents()) << "Return on the add-list entry opened nothing";
    auto *name = topmost()->view()->findChild<kit::TextView *>();
    ASSERT_TRUE(name);
    name->becomeFirstResponder();
    typeInto(QApplication::focusWidget(), QStringLiteral("Groceries"));
    probe_.forget();
    press(Qt::Key_Return);
    ASSERT_FALSE(presents());
    const auto focused = probe_.waitFor(QStringLiteral("object:state-changed:focused"), QStringLiteral("Groceries"));
    ASSERT_TRUE(focused) << probe_.lastError().toStdString();
    EXPECT_EQ(focused->role, QStringLiteral("list item"));
    const auto node = focusedNode();
    ASSERT_TRUE(node) << "nothing focused in the tree";
    EXPECT_TRUE(node->name.startsWith(QStringLiteral("Groceries"))) << node->name.toStdString();
}

}  // namespace
}  // namespace screentour
