#include "AtspiProbe.h"
#include "ScreenTour.h"

#include "modules/tasklists/todayList/TodayListViewController.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/views/UndoView.h"
#include "platform/calendarview/MonthGridView.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/TableView.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace screentour {
namespace {

// The program as a screen reader meets it: every question and every event goes over the
// AT-SPI bus to a separate process and back.
class AtspiWalk : public ScreenTour {
protected:
    void SetUp() override
    {
        if (const auto reason = AtspiProbe::unavailable())
            GTEST_SKIP() << reason->toStdString();
        ScreenTour::SetUp();
        QString error;
        ASSERT_TRUE(probe_.start(&error)) << error.toStdString();
    }

    void activate()
    {
        window()->activateWindow();
        QApplication::setActiveWindow(window());
        QCoreApplication::processEvents();
    }

    // A key as the user types it. While a screen reader listens, Qt's bridge holds every key
    // back until the accessibility registry has offered it to the reader's key listeners, and
    // only then hands it to the widget: the press is over once the key's release arrived there.
    void press(Qt::Key key)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
        KeyArrival arrival(target, key);
        QTest::keyClick(target, key);
        ASSERT_TRUE(arrival.wait(15)) << "the key never reached " << describe(target).toStdString();
        settleAll();
    }

    // Sees a key's release reach its widget, however it got there.
    class KeyArrival : public QObject {
    public:
        KeyArrival(QWidget *target, Qt::Key key) : target_(target), key_(key) { target->installEventFilter(this); }

        bool wait(double seconds)
        {
            QDeadlineTimer deadline(qint64(seconds * 1000));
            while (!arrived_ && target_ && !deadline.hasExpired()) {
                QEventLoop loop;
                loop_ = &loop;
                QTimer::singleShot(std::max<qint64>(1, std::min<qint64>(100, deadline.remainingTime())), &loop, &QEventLoop::quit);
                loop.exec();
                loop_ = nullptr;
            }
            return arrived_ || !target_;
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == target_ && event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == key_) {
                arrived_ = true;
                if (loop_)
                    loop_->quit();
            }
            return false;
        }

    private:
        QPointer<QWidget> target_;
        Qt::Key key_;
        bool arrived_ = false;
        QEventLoop *loop_ = nullptr;
    };

    static Stop stopNamed(const QString &module)
    {
        for (const Stop &stop : stops())
            if (stop.module == module && stop.idiom == kit::UserInterfaceIdiom::pad)
                return stop;
        return Stop{};
    }

    // The widget of a list that takes the keyboard (its scroll area).
    static QWidget *keyboardOf(QWidget *list)
    {
        for (QWidget *inner : list->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (inner->focusPolicy() & Qt::TabFocus)
                return inner;
        return list;
    }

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

    AtspiProbe probe_;
};

QString listing(const QStringList &lines) { return lines.join(QLatin1Char('\n')); }

// Every focusable node of every screen has a role and a name in words; the window says the
// program's name; a sheet is never an unnamed filler, and what it dims is not showing.
TEST_F(AtspiWalk, EveryScreenSaysEveryFocusableNodeInWords)
{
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
        // Under a sheet nothing is showing: every control met lies inside the dialog.
        if (presents())
            for (const AtspiNode &n : nodes)
                if (n.has("focusable") && !n.path.contains(QStringLiteral("/dialog")) && n.role != QLatin1String("frame"))
                    faults << stop.name() + QStringLiteral(": under the sheet, still showing: ") + n.path;
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << listing(faults).toStdString();
}

// The arrows move the highlight in a task list, in a picker and in the month grid; each move
// reaches the screen reader as the focus going to the new item, which is selected and says
// what it is (a day says its whole date).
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
        // The reader hears the new item become selected, and only then the focus reach it.
        const auto selected = probe_.waitFor(QStringLiteral("object:state-changed:selected"), name);
        ASSERT_TRUE(selected) << probe_.lastError().toStdString();
        EXPECT_EQ(selected->detail1, 1);
        const auto focused = probe_.waitFor(QStringLiteral("object:state-changed:focused"), name);
        ASSERT_TRUE(focused) << probe_.lastError().toStdString();
        EXPECT_EQ(focused->role, QStringLiteral("list item"));
        EXPECT_TRUE(focused->has("selected")) << "the highlighted item is not selected";
        if (c.grid) {
            static const QRegularExpression fullDate(QStringLiteral("^\\w+day, \\w+ \\d{1,2}$"));
            EXPECT_TRUE(fullDate.match(focused->name).hasMatch()) << focused->name.toStdString();
        }
        const auto node = focusedNode();
        ASSERT_TRUE(node) << "nothing focused in the tree";
        EXPECT_EQ(node->name, name);
        EXPECT_TRUE(node->has("selected"));
    }
}

// A tick from the keyboard: the check is a check box that becomes checked, the focus stays on
// the task's row (which now says it is done), the banner is announced and its Undo is the
// next Tab stop, with the row the one before it.
TEST_F(AtspiWalk, ATickKeepsTheFocusOnTheRowAndAnnouncesTheBanner)
{
    const auto today = std::dynamic_pointer_cast<TodayListViewController>(open(stopNamed(QStringLiteral("todayList"))));
    ASSERT_TRUE(today);
    activate();
    ASSERT_TRUE(probe_.listen()) << probe_.lastError().toStdString();
    CheckCell *row = nullptr;
    for (auto *cell : today->tableView->findChildren<CheckCell *>())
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
    // The banner's own texts show with it; the banner itself must come as an alert.
    std::optional<AtspiEvent> banner;
    do
        banner = probe_.waitFor(QStringLiteral("object:state-changed:showing"), QStringLiteral("Task completed"));
    while (banner && banner->role != QLatin1String("alert"));
    ASSERT_TRUE(banner) << "no alert showed: " << probe_.lastError().toStdString();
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
    EXPECT_EQ(QApplication::focusWidget(), today->undoView->cancelViewButton.data());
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

}  // namespace
}  // namespace screentour
