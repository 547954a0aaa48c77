#include "ScreenTour.h"

#include "modules/home/home/HomeViewController.h"
#include "modules/settings/listSettings/ListSettingsViewController.h"
#include "platform/calendarview/MonthGridView.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/controls/Switch.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/text/TextView.h"
#include "store/dates/AppCalendar.h"
#include "store/model/List.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <set>

namespace screentour {
namespace {

class KeyboardWalk : public ScreenTour {
protected:
    // Makes the tour's window the active one, so that keys and focus reach it.
    void activate()
    {
        window()->activateWindow();
        QApplication::setActiveWindow(window());
        QCoreApplication::processEvents();
    }

    // What a user presses the key on: the focused widget, else the window.
    void press(Qt::Key key)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
        QTest::keyClick(target, key);
        settleAll();
    }

    static Stop stopNamed(const QString &module)
    {
        for (const Stop &stop : stops())
            if (stop.module == module && stop.idiom == kit::UserInterfaceIdiom::pad)
                return stop;
        return Stop{};
    }
};

// The widget that takes the keyboard for a control: itself or its inner editor or list.
QWidget *focusTarget(QWidget *control)
{
    if (control->focusPolicy() & Qt::TabFocus)
        return control;
    for (QWidget *inner : control->findChildren<QWidget *>())
        if ((inner->focusPolicy() & Qt::TabFocus) && inner->isVisibleTo(control))
            return inner;
    return nullptr;
}

// The control that holds `w` (itself or an ancestor): one of `controls`, or a control that
// came up during the walk (the search bar's Cancel once the field has the keyboard); or null.
QWidget *owner(QWidget *w, const std::vector<QWidget *> &controls, QWidget *root)
{
    if (!root->isAncestorOf(w) && w != root)
        return nullptr;
    for (QWidget *p = w; p && p != root->parentWidget(); p = p->parentWidget())
        if (std::find(controls.begin(), controls.end(), p) != controls.end() || qobject_cast<kit::Control *>(p))
            return p;
    return nullptr;
}

// The table or collection that holds `w`, if any.
QWidget *listHolding(QWidget *w, QWidget *root)
{
    for (QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (qobject_cast<kit::TableView *>(p) || qobject_cast<kit::CollectionView *>(p))
            return p;
    return nullptr;
}

bool insideList(QWidget *w, QWidget *root) { return listHolding(w, root) != nullptr; }

// A radio group is one Tab stop: its other choices are reached by the arrows.
bool isOtherChoiceOfRadioGroup(QWidget *control)
{
    return kit::AccessibleView::role(control) == QAccessible::RadioButton && (control->focusPolicy() & Qt::ClickFocus)
           && !(control->focusPolicy() & Qt::TabFocus);
}

// Tab visits every enabled control of the screen once, in reading order (rows inside lists
// aside), and stays inside a sheet while one is shown.
TEST_F(KeyboardWalk, TabReachesEveryControlOnceInReadingOrder)
{
    QStringList faults;
    for (const Stop &stop : stops()) {
        const auto screen = open(stop);
        if (!screen)
            continue;
        activate();
        const int faultsBefore = int(faults.size());
        QWidget *root = screen->view();
        const std::vector<QWidget *> controls = interactiveWidgets(root);
        std::vector<QWidget *> targets;
        for (QWidget *control : controls) {
            if (QWidget *target = focusTarget(control))
                targets.push_back(target);
            else if (!isOtherChoiceOfRadioGroup(control))
                faults << stop.name() + QStringLiteral(": Tab never reaches ") + describe(control);
        }
        if (targets.empty())
            continue;
        const bool sheet = presents();
        QWidget *first = targets.front();
        first->setFocus(Qt::TabFocusReason);
        std::vector<QWidget *> visited;
        for (int step = 0; step < 300; ++step) {
            QWidget *focused = QApplication::focusWidget();
            if (!focused)
                break;
            if (!root->isAncestorOf(focused) && focused != root && sheet) {
                faults << stop.name() + QStringLiteral(": Tab leaves the sheet for ") + describe(focused);
                break;
            }
            if (QWidget *control = owner(focused, controls, root); control && (visited.empty() || visited.back() != control))
                visited.push_back(control);
            QTest::keyClick(focused, Qt::Key_Tab);
            if (QApplication::focusWidget() == first)
                break;
        }
        std::set<QWidget *> seen;
        for (QWidget *control : visited)
            if (!seen.insert(control).second)
                faults << stop.name() + QStringLiteral(": Tab visits twice ") + describe(control);
        for (QWidget *control : controls)
            if (focusTarget(control) && !seen.count(control))
                faults << stop.name() + QStringLiteral(": Tab skips ") + describe(control);
        // The controls of rows keep reading order among themselves, and the list's stops come
        // after what lies above the list and before what lies below it.
        const auto rectOf = [this](QWidget *w) { return QRect(w->mapTo(window(), QPoint()), w->size()); };
        for (std::size_t i = 1; i < visited.size(); ++i) {
            QWidget *a = visited[i - 1], *b = visited[i];
            QWidget *listA = listHolding(a, root), *listB = listHolding(b, root);
            if (!listA && !listB)
                continue;
            bool back = false;
            if (listA && listA == listB) {
                const QRect ra = rectOf(a), rb = rectOf(b);
                const bool sameRow = std::abs(ra.center().y() - rb.center().y()) * 2 < std::min(ra.height(), rb.height());
                back = sameRow ? rb.left() < ra.left() : rb.center().y() < ra.center().y();
            } else if (listB && !listA) {
                back = rectOf(a).top() >= rectOf(listB).bottom();
            } else if (listA && !listB) {
                back = rectOf(b).bottom() <= rectOf(listA).top();
            }
            if (back)
                faults << stop.name() + QStringLiteral(": Tab goes back from ") + describe(a) + QStringLiteral(" to ") + describe(b);
        }
        // Reading order: each control lies below the one before, or right of it on its row.
        QWidget *previous = nullptr;
        for (QWidget *control : visited) {
            if (insideList(control, root))
                continue;
            if (previous) {
                const QRect a(previous->mapTo(window(), QPoint()), previous->size());
                const QRect b(control->mapTo(window(), QPoint()), control->size());
                const bool sameRow = std::abs(a.center().y() - b.center().y()) * 2 < std::min(a.height(), b.height());
                if (sameRow ? b.left() < a.left() : b.center().y() < a.center().y())
                    faults << stop.name() + QStringLiteral(": Tab goes back from ") + describe(previous) + QStringLiteral(" to ") + describe(control)
                           + QStringLiteral(" (%1,%2 %3x%4 then %5,%6 %7x%8)").arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height()).arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
            }
            previous = control;
        }
        if (int(faults.size()) > faultsBefore) {
            QStringList order;
            for (QWidget *control : visited)
                order << describe(control);
            faults << stop.name() + QStringLiteral(": the Tab order is ") + order.join(QStringLiteral(" → "));
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join('\n').toStdString();
}

// Escape closes a sheet from wherever the focus is in it while nothing was typed into it, the
// editor's included (modal in its presentation, it closes as its close button does).
TEST_F(KeyboardWalk, EscapeClosesEverySheetWithNothingTyped)
{
    QStringList faults;
    for (const Stop &stop : stops()) {
        const auto screen = open(stop);
        if (!screen || !presents())
            continue;
        activate();
        const auto controls = interactiveWidgets(screen->view());
        if (QWidget *target = controls.empty() ? nullptr : focusTarget(controls.back()))
            target->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Escape);
        if (presents() && topmost() == screen)
            faults << stop.name();
    }
    EXPECT_TRUE(faults.isEmpty()) << "Escape leaves open: " << faults.join(", ").toStdString();
}

// The arrows move through the rows of a table, the items of a collection and the days of the
// month grid without opening anything; Return then acts on the row as a click does.
TEST_F(KeyboardWalk, ArrowsMoveInListsAndTheMonthGrid)
{
    QStringList faults;
    for (const Stop &stop : stops()) {
        const auto screen = open(stop);
        if (!screen)
            continue;
        activate();
        for (auto *table : screen->view()->findChildren<kit::TableView *>()) {
            if (!table->isVisible() || table->visibleCells().size() < 2)
                continue;
            const auto before = topmost();
            focusTarget(table)->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Down);
            press(Qt::Key_Down);
            const auto at = table->indexPathForSelectedRow();
            if (!at || at->row + at->section < 1)
                faults << stop.name() + QStringLiteral(": Down does not move in ") + describe(table);
            if (topmost() != before)
                faults << stop.name() + QStringLiteral(": an arrow opened a screen from ") + describe(table);
        }
        for (auto *collection : screen->view()->findChildren<kit::CollectionView *>()) {
            if (!collection->isVisible() || collection->visibleCells().size() < 2)
                continue;
            const auto before = topmost();
            focusTarget(collection)->setFocus(Qt::TabFocusReason);
            if (auto *grid = qobject_cast<MonthGridView *>(collection)) {
                // From the chosen day, or from today when none is chosen yet; the choice stays.
                const auto chosen = grid->selectedDate();
                const auto start = grid->keyboardDate();
                press(Qt::Key_Right);
                press(Qt::Key_Down);
                const auto end = grid->keyboardDate();
                if (!start || !end || AppCalendar::current().daysBetween(*start, *end) != 8 || grid->selectedDate() != chosen || topmost() != before)
                    faults << stop.name() + QStringLiteral(": the arrows do not move the keyboard's day in ") + describe(grid) + QStringLiteral(" from %1 to %2 focus %3").arg(start ? start->timeIntervalSince1970() : -1).arg(end ? end->timeIntervalSince1970() : -1).arg(describe(QApplication::focusWidget()));
                continue;
            }
            const auto selectedBefore = collection->indexPathsForSelectedItems();
            press(Qt::Key_Down);
            if (collection->indexPathsForSelectedItems() == selectedBefore)
                faults << stop.name() + QStringLiteral(": Down does not move in ") + describe(collection);
            if (topmost() != before)
                faults << stop.name() + QStringLiteral(": an arrow opened a screen from ") + describe(collection);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join('\n').toStdString();

    // Return on the highlighted entry of Home opens it, as a click does: Today, then Inbox.
    open(stopNamed("home"));
    activate();
    focusTarget(home()->collectionView)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    const auto before = column(1);
    press(Qt::Key_Return);
    EXPECT_NE(column(1), before);
    EXPECT_EQ(home()->collectionView->indexPathsForSelectedItems(), std::vector<kit::IndexPath>{kit::IndexPath::forItem(1, 0)});
}

// Space and Return act on the focused button or switch; Return picks the default action of
// an alert and never a destructive one.
TEST_F(KeyboardWalk, SpaceAndReturnActOnTheFocusedControlAndTheAlertsDefault)
{
    open(stopNamed("home"));
    activate();
    home()->settingsButton->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_TRUE(presents()) << "Space on the settings button opens the settings";

    open(stopNamed("home"));
    activate();
    home()->calendarButton->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_TRUE(presents()) << "Return on the calendar button opens the calendar";

    // Return in the new list's name creates the list and closes the sheet.
    open(stopNamed("newList"));
    activate();
    auto *name = topmost()->view()->findChild<kit::TextView *>();
    ASSERT_TRUE(name);
    name->becomeFirstResponder();
    typeInto(QApplication::focusWidget(), QStringLiteral("Errands"));
    press(Qt::Key_Return);
    EXPECT_FALSE(presents());
    EXPECT_EQ(store()->getLists().size(), 4u);

    auto settings = std::dynamic_pointer_cast<ListSettingsViewController>(open(stopNamed("listSettings")));
    ASSERT_TRUE(settings);
    activate();
    auto switches = settings->view()->findChildren<kit::Switch *>();
    ASSERT_FALSE(switches.isEmpty());
    const bool wasOn = switches.front()->isOn();
    switches.front()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_NE(switches.front()->isOn(), wasOn) << "Space flips the focused switch";

    // Deleting the list asks first: Return there keeps the list.
    settings->removeListButton->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    ASSERT_TRUE(std::dynamic_pointer_cast<kit::AlertController>(topmost()));
    press(Qt::Key_Return);
    EXPECT_FALSE(std::dynamic_pointer_cast<kit::AlertController>(topmost()));
    EXPECT_NE(store()->getList(workList_), nullptr);
}

}  // namespace
}  // namespace screentour
