/*
 * Drives the running app by simulated clicks and keys, so that each screen can be opened in its
 * own window over the same seeded data. SetUp builds the app and fills the store, and open() then
 * connects a scene and runs the stop's reach steps, which tap their way to a controller. Those
 * steps rest on tap, tapCell and topmost: a gesture acts and settles, then the hierarchy is read
 * again to see where it led. The scene, the idiom override and the virtual clock are shared by
 * these methods, so close() has to end one window before the next begins. The widget helpers at
 * the end need none of this and work on a plain widget tree.
 */
#include "ScreenTour.h"

#include "modules/editor/newTask/NewTaskViewController.h"
#include "modules/home/home/HomeViewController.h"
#include "modules/home/search/SearchViewController.h"
#include "modules/tasklists/list/ListViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/controls/PickerView.h"
#include "platform/kit/controls/SearchBar.h"
#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"
#include "app/AppDelegate.h"
#include "store/model/List.h"
#include "ui/accessibility/Swizzler.h"
#include "ui/cells/home/SearchView.h"
#include "ui/packs/FeatherIconPacks.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace screentour {

using ControllerPtr = std::shared_ptr<kit::ViewController>;

QString Stop::name() const
{
    // The suffix keeps the two idioms of one module apart: the stops for "list" are named "list"
    // on pad and "list-phone" otherwise.
    return idiom == kit::UserInterfaceIdiom::pad ? module : module + QStringLiteral("-phone");
}

namespace {

// 1100×720 unless QUILLORY_TOUR_SIZE asks for another, such as "900x700" (to look at small screens).
QSize tourWindowSize()
{
    // An unset variable splits into one empty part and falls through to the default. So does
    // "900", which has one part, and "900xabc", whose second part converts to 0.
    const QStringList parts = qEnvironmentVariable("QUILLORY_TOUR_SIZE").split(QLatin1Char('x'));
    if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
        return QSize(parts[0].toInt(), parts[1].toInt());
    return QSize(1100, 720);
}

// Cells are found by their exact shown text, so the steps look up the localized string by its key
// and do not depend on one language.
QString text(const char *key) { return foundation::localized(QString::fromLatin1(key)); }

// Taps a control of the screen shown on top.
template <typename Controller, typename Member>
ControllerPtr tapOn(ScreenTour &tour, Member member)
{
    // The cast fails when an earlier step ended on another screen. EXPECT records that but lets
    // the function run on, so the null return is what prevents a dereference.
    const auto screen = std::dynamic_pointer_cast<Controller>(tour.topmost());
    EXPECT_TRUE(screen) << "not on the expected screen";
    if (!screen)
        return nullptr;
    // `member` is a pointer to a data member, which lets one helper serve the different buttons of
    // a controller.
    tour.tap((*screen).*member);
    return tour.topmost();
}

ControllerPtr tapCellThen(ScreenTour &tour, const QString &cellText)
{
    EXPECT_TRUE(tour.tapCell(cellText)) << "no cell shows " << cellText.toStdString();
    return tour.topmost();
}

// Taps the button of the row whose title is `title` (the "More" of a list-settings row).
ControllerPtr tapMoreBeside(ScreenTour &tour, const QString &title)
{
    // Goes from the title up to the cell around it, then down to the first visible button in that
    // cell. The button itself needs no known name or text, only the row's title.
    for (auto *label : tour.window()->findChildren<kit::Label *>()) {
        if (!label->isVisible() || label->text() != title)
            continue;
        // The climb does not stop at a cell without a visible button; an outer cell may still hold
        // one, and after that the next label with the same title is tried.
        for (QWidget *w = label; w; w = w->parentWidget())
            if (qobject_cast<kit::CollectionViewCell *>(w) || qobject_cast<kit::TableViewCell *>(w)) {
                for (auto *button : w->findChildren<kit::Button *>())
                    if (button->isVisible()) {
                        tour.tap(button);
                        return tour.topmost();
                    }
            }
    }
    ADD_FAILURE() << "no row titled " << title.toStdString() << " with a button";
    return nullptr;
}

ControllerPtr openWork(ScreenTour &tour)
{
    tour.tapCell(QStringLiteral("Work"));
    // Where the split has a second column, the list is read from there. With fewer columns
    // column(1) is null, and the list is whatever now lies on top.
    return tour.column(1) ? tour.column(1) : tour.topmost();
}

// Relies on the first task seeded in SetUp, which has a due date, a reminder, a repeat, a priority
// and a note, so the editor opens on filled fields. Renaming that task or the Work list breaks
// each stop that passes through here.
ControllerPtr openTaskEditor(ScreenTour &tour)
{
    openWork(tour);
    return tapCellThen(tour, QStringLiteral("Prepare the quarterly report"));
}

ControllerPtr openSettings(ScreenTour &tour)
{
    tour.tap(tour.home()->settingsButton);
    return tour.topmost();
}

ControllerPtr openListSettings(ScreenTour &tour)
{
    const auto list = std::dynamic_pointer_cast<ListViewController>(openWork(tour));
    EXPECT_TRUE(list);
    if (!list)
        return nullptr;
    // The list has two buttons for its settings, and the visible one is tapped. If the first is
    // null or hidden the second is taken, and tap() records a failure should that one be hidden
    // too.
    tour.tap(list->dotsButton() && list->dotsButton()->isVisible() ? list->dotsButton() : list->dotsButtonRegular());
    return tour.topmost();
}

// The repeat choices are reached through the editor's reminderButton; localNotificationsButton
// leads to a different stop.
ControllerPtr openRepeatPicker(ScreenTour &tour)
{
    openTaskEditor(tour);
    return tapOn<NewTaskViewController>(tour, &NewTaskViewController::reminderButton);
}

// Each entry starts from a fresh window and repeats its whole path, so entries can be reordered or
// run alone. Results of the steps on the way are dropped and only the last controller is handed
// back. The todayList entry taps nothing: it takes the second column as the new window leaves it.
std::vector<Stop> tabletStops()
{
    using T = ScreenTour;
    const auto pad = kit::UserInterfaceIdiom::pad;
    return {
        {"acknowledgments", pad,
         [](T &t) {
             openSettings(t);
             return tapCellThen(t, text("kSettingsAcknowledgments"));
         }},
        {"appearance", pad,
         [](T &t) {
             openSettings(t);
             return tapCellThen(t, text("kSettingsTheme"));
         }},
        {"calendar", pad,
         [](T &t) {
             t.tap(t.home()->calendarButton);
             return t.topmost();
         }},
        {"calendarPreview", pad,
         [](T &t) {
             openTaskEditor(t);
             return tapOn<NewTaskViewController>(t, &NewTaskViewController::calendarButton);
         }},
        {"colors", pad,
         [](T &t) {
             openListSettings(t);
             return tapMoreBeside(t, text("kListSettingsColors"));
         }},
        {"customRepeat", pad,
         [](T &t) {
             openRepeatPicker(t);
             return tapCellThen(t, text("kRepeatCustom"));
         }},
        {"home", pad, [](T &t) -> ControllerPtr { return t.home(); }},
        {"homeViewSelection", pad,
         [](T &t) {
             openSettings(t);
             tapCellThen(t, text("kSettingsTheme"));
             return tapCellThen(t, text("kSettingsHomeViewType"));
         }},
        {"icons", pad,
         [](T &t) {
             openListSettings(t);
             return tapMoreBeside(t, text("kListSettingsIcons"));
         }},
        {"inboxList", pad,
         [](T &t) {
             t.tapCell(text("kInbox"));
             return t.column(1);
         }},
        {"list", pad, [](T &t) { return openWork(t); }},
        {"listPreview", pad,
         [](T &t) {
             openTaskEditor(t);
             return tapOn<NewTaskViewController>(t, &NewTaskViewController::listButton);
         }},
        {"listSettings", pad, [](T &t) { return openListSettings(t); }},
        {"localNotifications", pad,
         [](T &t) {
             openTaskEditor(t);
             return tapOn<NewTaskViewController>(t, &NewTaskViewController::localNotificationsButton);
         }},
        {"newList", pad, [](T &t) { return tapCellThen(t, text("kNewList")); }},
        {"newTask", pad, [](T &t) { return openTaskEditor(t); }},
        {"notes", pad,
         [](T &t) {
             openTaskEditor(t);
             return tapOn<NewTaskViewController>(t, &NewTaskViewController::notesButton);
         }},
        {"priorityPreview", pad,
         [](T &t) {
             openTaskEditor(t);
             return tapOn<NewTaskViewController>(t, &NewTaskViewController::flagButton);
         }},
        {"repeatPreview", pad, [](T &t) { return openRepeatPicker(t); }},
        {"search", pad,
         [](T &t) -> ControllerPtr {
             const auto home = t.home();
             // The search bar sits in the header of section 0 of Home's collection view, so it is
             // fetched as a supplementary view and not as a cell.
             auto *header = dynamic_cast<SearchView *>(home->collectionView->supplementaryView(
                 kit::CollectionView::elementKindSectionHeader, kit::IndexPath::forItem(0, 0)));
             EXPECT_TRUE(header);
             if (!header)
                 return nullptr;
             // Focus comes before the typing, as it would for a user. The keys then go to the line
             // edit inside the text field, and "report" matches the seeded quarterly report.
             header->searchBar->becomeFirstResponder();
             t.typeInto(header->searchBar->searchTextField()->lineEdit(), QStringLiteral("report"));
             // The results controller is taken from Home's search object, not from topmost(),
             // which follows only presentations and navigation stacks.
             return home->search().screen;
         }},
        {"settings", pad, [](T &t) { return openSettings(t); }},
        {"sort", pad,
         [](T &t) {
             openListSettings(t);
             return tapCellThen(t, text("kListSettingsSort"));
         }},
        {"todayList", pad, [](T &t) { return t.column(1); }},
    };
}

}  // namespace

std::vector<Stop> ScreenTour::stops()
{
    std::vector<Stop> all = tabletStops();
    // On the other idiom Home stands alone and lists, the editor and the list settings come
    // with their own close buttons and panels.
    const auto phone = kit::UserInterfaceIdiom::phone;
    all.push_back({"home", phone, [](ScreenTour &t) -> ControllerPtr { return t.home(); }});
    all.push_back({"list", phone, [](ScreenTour &t) { return openWork(t); }});
    all.push_back({"newTask", phone, [](ScreenTour &t) { return openTaskEditor(t); }});
    all.push_back({"listSettings", phone, [](ScreenTour &t) { return openListSettings(t); }});
    return all;
}

void ScreenTour::SetUp()
{
    AppTest::SetUp();
    Swizzler::shared().performSwizzlingsIfNeeded();
    // The manifest is one shared object for the process. Clearing it before the app's set-up, and
    // again in TearDown, keeps one test's registrations out of the next.
    kit::SceneManifest::shared().clear();
    // The program's own icons, so the list settings show the icon pack of a list.
    root_.installIconPacks(std::make_shared<FeatherIconPacks>());

    app_ = std::make_shared<AppDelegate>(root_);
    app_->setup();
    settle();

    // A small store: lists with their looks, tasks due today, overdue and later with
    // priorities, reminders, repeats and notes, and a done one.
    struct ListLook {
        QString name, color, icon;
    };
    const ListLook looks[] = {{"Work", "p5color3", "briefcase"}, {"Groceries", "p2color1", "shopping-cart"}, {"Reading", "p9color0", "book-open"}};
    std::vector<QUuid> lists;
    std::vector<std::shared_ptr<List>> listObjects;
    // Both seeding blocks use this one context, so the List objects made in the first can be
    // attached to tasks in the second without being fetched again.
    const auto ctx = store()->persistentContainer()->newBackgroundContext();
    // The call waits for the block to finish, which is why the locals captured by reference are
    // filled when lists.front() is read below.
    ctx->performAndWait([&] {
        for (const auto &look : looks) {
            auto list = ctx->insert<List>();
            // The clock moves 0.001 s after each list, so the dates differ and follow the array:
            // Work at t, Groceries at t + 0.001, Reading at t + 0.002. Without the step all three
            // would tie in a sort by date.
            const auto now = dispatch::now();
            lists.push_back(QUuid::createUuid());
            list->setListId(lists.back());
            list->setName(look.name);
            list->setColor(look.color);
            list->setIcon(look.icon);
            list->setCreatedDate(now);
            list->setDisplayOrderDate(now);
            list->setSyncDate(now);
            list->setSortAscending(true);
            listObjects.push_back(list);
            clock_->advance(0.001);
        }
        ASSERT_TRUE(ctx->save());
    });
    workList_ = lists.front();
    struct Seed {
        QString name;
        std::optional<QUuid> list;
        std::optional<foundation::Date> due, reminder;
        qint16 priority = 0;
        std::optional<QString> period, note;
        bool done = false;
    };
    // Values follow the field order of Seed, and omitted trailing ones take its defaults: "The
    // long novel, chapter 4" gives only a name and a list, so it has no dates, priority 0 and is
    // not done. A nullopt in the list position leaves the task in no list.
    const Seed seeds[] = {
        {"Prepare the quarterly report", lists[0], local(2026, 6, 15, 14, 0), local(2026, 6, 15, 13, 30), 3, "kWeekly",
         "Numbers from the finance sheet, then the summary."},
        {"Reply to the design review", lists[0], local(2026, 6, 12, 10, 0), std::nullopt, 2},
        {"Book the team offsite", lists[0], local(2026, 6, 22, 9, 0), std::nullopt, 1, "kMonthly"},
        {"Archive old tickets", lists[0], std::nullopt, std::nullopt, 0, std::nullopt, std::nullopt, true},
        {"Oat milk and coffee beans", lists[1], local(2026, 6, 15, 18, 0), local(2026, 6, 15, 17, 0), 0, "kDaily"},
        {"The long novel, chapter 4", lists[2]},
        {"Call the dentist", std::nullopt, local(2026, 6, 15, 11, 0), std::nullopt, 2, std::nullopt, "Ask about the June slot."},
        {"Renew the passport", std::nullopt, local(2026, 6, 10, 9, 0), local(2026, 6, 10, 8, 0), 3},
        {"Water the plants", std::nullopt, std::nullopt, std::nullopt, 0, std::nullopt, std::nullopt, true},
    };
    ctx->performAndWait([&] {
        for (const auto &seed : seeds) {
            auto task = ctx->insert<Task>();
            const auto now = dispatch::now();
            task->setTaskId(QUuid::createUuid());
            task->setName(seed.name);
            task->setIsDone(seed.done);
            // Only done tasks get a completion date; the others keep theirs unset.
            if (seed.done)
                task->setCompletedDate(now);
            task->setCreatedDate(now);
            task->setSyncDate(now);
            task->setDisplayOrderDate(now);
            task->setTodayDisplayOrderDate(now);
            // The model's names differ from the seed's: `due` is stored as the reminder date and
            // `reminder` as the local notification date. For the quarterly report that is 14:00
            // and 13:30 on the same day.
            task->setReminderDate(seed.due);
            task->setLocalNotificationDate(seed.reminder);
            task->setPriority(seed.priority);
            task->setRepeatPeriod(seed.period);
            task->setNote(seed.note);
            // `lists` and `listObjects` were filled side by side, so the index that matches the id
            // also picks the object.
            if (seed.list)
                for (std::size_t i = 0; i < lists.size(); ++i)
                    if (lists[i] == *seed.list)
                        task->setList(listObjects[i]);
            clock_->advance(0.001);
        }
        ASSERT_TRUE(ctx->save());
    });
    settle();
}

void ScreenTour::TearDown()
{
    // Takes things down in the reverse order of SetUp: the window goes while the app delegate
    // still exists, and the base class comes last because close() still needs its settle().
    close();
    app_.reset();
    kit::SceneManifest::shared().clear();
    AppTest::TearDown();
}

void ScreenTour::settleAll()
{
    settle();
    // One second of virtual time lets timers and delays up to that length fire without a real
    // wait. The event pass and second settle() then deal with what they started.
    clock_->advance(1.0);
    QCoreApplication::processEvents();
    settle();
}

std::shared_ptr<kit::ViewController> ScreenTour::open(const Stop &stop, const QString &theme)
{
    close();
    // Every screen starts from the same window: no screen remembered from the one before.
    foundation::UserDefaults::standard().removeObject(QStringLiteral("restoration"));
    // The theme is stored before the scene is built, so the new window can start in it and need
    // not change over later.
    foundation::UserDefaults::standard().set(QStringLiteral("userInterfaceStyle"), theme);
    // The override is put in place before the scene delegate is created, so the whole window is
    // built in that idiom. It lasts until close(). Pad stops set none and run in the ambient
    // idiom.
    if (stop.idiom != kit::UserInterfaceIdiom::pad)
        idiom_.emplace(stop.idiom);

    scene_ = std::make_shared<SceneDelegate>(root_, SceneColumns::standard(), UnsavedEditsGate::shared());
    kit::SceneSession session;
    session.persistentIdentifier = QStringLiteral("tour");
    auto scene = std::make_shared<kit::WindowScene>(session);
    scene->setDelegate(scene_);
    kit::Application::shared().addConnectedScene(scene);
    scene_->willConnectTo(scene, session, {});
    // The window exists only once willConnectTo has run. It is sized before the walk because the
    // layout decides which controls are visible, and tap() refuses hidden ones.
    window()->resize(tourWindowSize());
    settleAll();

    const auto screen = stop.reach(*this);
    settleAll();
    // The window is looked up again after the walk, then laid out so that the caller reads final
    // positions and sizes.
    if (auto *w = window())
        w->layoutIfNeeded();
    EXPECT_TRUE(screen) << stop.name().toStdString() << ": the way to the screen is broken";
    return screen;
}

// Can be called with nothing open, as open() does the first time and TearDown does after a test
// that closed its own window.
void ScreenTour::close()
{
    if (scene_ && scene_->window)
        scene_->window->hide();
    // Walks a copy of the list, since disconnecting a scene changes the list the application
    // holds.
    for (const auto &scene : std::vector<kit::ScenePtr>(kit::Application::shared().connectedScenes()))
        kit::Application::shared().disconnectScene(scene);
    // Work started by the disconnect runs while the delegate and the idiom override are still
    // there; only then are they released, the scene first.
    settle();
    scene_.reset();
    idiom_.reset();
    // The gate is shared by all windows, so edits left unsaved on one screen would otherwise carry
    // over to the next.
    UnsavedEditsGate::shared().reset();
}

kit::Window *ScreenTour::window() const
{
    // The scene delegate owns the window. The pointer is good only until close(), so take it anew
    // after each open().
    return scene_ && scene_->window ? scene_->window.get() : nullptr;
}

std::shared_ptr<kit::ViewController> ScreenTour::column(std::size_t index) const
{
    const auto split = window() ? std::dynamic_pointer_cast<kit::SplitViewController>(window()->rootViewController()) : nullptr;
    if (!split || split->viewControllers().size() <= index)
        return nullptr;
    auto controller = split->viewControllers()[index];
    // A column wrapped in a navigation controller yields the top of its stack, so a screen pushed
    // there is returned in place of the column's first one.
    if (auto nav = std::dynamic_pointer_cast<kit::NavigationController>(controller))
        return nav->topViewController();
    return controller;
}

std::shared_ptr<HomeViewController> ScreenTour::home() const
{
    // Null when there is no split view at the root, or when another screen has been pushed over
    // Home in the first column.
    return std::dynamic_pointer_cast<HomeViewController>(column(0));
}

namespace {

// The controller a presentation hangs from may be a column, not the split itself.
std::shared_ptr<kit::ViewController> presentedFrom(const std::shared_ptr<kit::ViewController> &c)
{
    // The controller's own presentation wins over those of its children. The search goes one level
    // down and no deeper.
    if (auto p = c->presentedViewController())
        return p;
    for (const auto &child : c->children())
        if (auto p = child->presentedViewController())
            return p;
    return nullptr;
}

}  // namespace

bool ScreenTour::presents() const
{
    return window() && window()->rootViewController() && presentedFrom(window()->rootViewController());
}

std::shared_ptr<kit::ViewController> ScreenTour::topmost() const
{
    if (!window())
        return nullptr;
    ControllerPtr top = window()->rootViewController();
    while (top) {
        // Presentations are checked before the stack, so a sheet wins over the screen beneath it.
        // With a sheet holding a navigation controller, the first pass moves from the split to
        // that controller, the second to its top screen, and the third finds nothing further and
        // stops. With no sheet, a split root is itself the answer.
        if (auto presented = presentedFrom(top)) {
            top = presented;
            continue;
        }
        if (auto nav = std::dynamic_pointer_cast<kit::NavigationController>(top)) {
            // A null or repeated top controller must not be followed, or the loop would lose its
            // result or never end.
            if (auto inner = nav->topViewController(); inner && inner != top) {
                top = inner;
                continue;
            }
        }
        break;
    }
    return top;
}

void ScreenTour::tap(QWidget *control)
{
    // The check does not stop the function, so the condition is tested again before the click.
    EXPECT_TRUE(control && control->isVisible()) << "nothing to tap";
    if (!control || !control->isVisible())
        return;
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    settleAll();
}

bool ScreenTour::tapCell(const QString &cellText)
{
    if (!window())
        return false;
    // The top-most matching cell wins: a sheet's rows over the columns behind it.
    QList<QWidget *> texts = window()->findChildren<QWidget *>();
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        QWidget *shown = *it;
        const auto *label = qobject_cast<kit::Label *>(shown);
        const auto *textView = qobject_cast<kit::TextView *>(shown);
        // The comparison is on the whole text, case included; part of a title does not match. Text
        // views count because some cells may show their text in one.
        if (!shown->isVisible() || (!label && !textView) || (label ? label->text() : textView->text()) != cellText)
            continue;
        // Matching text outside a cell, such as a screen title, finds no cell on the way up, and
        // the search goes on to the next match.
        for (QWidget *w = shown; w; w = w->parentWidget()) {
            auto *tableCell = qobject_cast<kit::TableViewCell *>(w);
            auto *collectionCell = qobject_cast<kit::CollectionViewCell *>(w);
            if (!tableCell && !collectionCell)
                continue;
            for (QWidget *v = w; v; v = v->parentWidget()) {
                auto *table = qobject_cast<kit::TableView *>(v);
                auto *collection = qobject_cast<kit::CollectionView *>(v);
                // The path is asked for only when container and cell are of the same kind. A table
                // around a collection cell gives nullopt, and the climb goes on to the view that
                // knows the cell.
                const auto path = table && tableCell ? table->indexPath(tableCell)
                                  : collection && collectionCell ? collection->indexPath(collectionCell)
                                                                 : std::nullopt;
                if (!path)
                    continue;
                // The row is selected through the list's user-selection call and not by a mouse
                // click, so the position of the text within the cell does not matter.
                if (table)
                    table->selectRowAsUser(*path);
                else
                    collection->selectItemAsUser(*path);
                settleAll();
                return true;
            }
        }
    }
    return false;
}

void ScreenTour::typeInto(QWidget *field, const QString &typed)
{
    QTest::keyClicks(field, typed);
    // Settles once after the last key, not between keys.
    settleAll();
}

namespace {

bool shownAndEnabled(QWidget *w, QWidget *root)
{
    // isHidden() and alpha speak for one widget alone, so each ancestor up to and including `root`
    // is asked in turn. A visible button in a hidden panel is therefore ruled out.
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (p->isHidden() || !p->isEnabled())
            return false;
        // An alpha of 0.01 or less counts as not shown, while 0.02 still passes. Turning
        // interaction off on a view rules out everything inside it.
        if (auto *view = qobject_cast<kit::View *>(p); view && (view->alpha() <= 0.01 || !view->isUserInteractionEnabled()))
            return false;
        if (p == root)
            return true;
    }
    return true;
}

bool isInteractive(QWidget *w)
{
    // A control is decided here by its enabled state alone. The types below are not tested for it,
    // since shownAndEnabled covers them.
    if (auto *control = qobject_cast<kit::Control *>(w))
        return control->isEnabled();
    return qobject_cast<kit::TextView *>(w) || qobject_cast<kit::ScrollView *>(w) || qobject_cast<kit::PickerView *>(w);
}

}  // namespace

std::vector<QWidget *> interactiveWidgets(QWidget *root)
{
    std::vector<QWidget *> found;
    if (!root)
        return found;
    QList<QWidget *> all = root->findChildren<QWidget *>();
    // findChildren leaves out the widget it is called on, so `root` is added by hand, in front.
    all.prepend(root);
    for (QWidget *w : all) {
        if (!isInteractive(w) || !shownAndEnabled(w, root) || w->width() <= 0 || w->height() <= 0)
            continue;
        // Parts of a bigger control (the search bar's field, a scroll view inside a picker)
        // are the control's own business; a text field's inner editor counts as the field.
        bool insideControl = false;
        // The climb starts at the parent, so a picker is kept itself while the controls inside it
        // are dropped. It includes `root` and ends there; for a root without a parent the end is
        // null.
        for (QWidget *p = w->parentWidget(); p && p != root->parentWidget(); p = p->parentWidget())
            if (qobject_cast<kit::DatePicker *>(p) || qobject_cast<kit::PickerView *>(p) || qobject_cast<kit::SegmentedControl *>(p))
                insideControl = true;
        if (!insideControl)
            found.push_back(w);
    }
    return found;
}

QString describe(QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(none)");
    // The object name comes first and the class name stands in when it is empty. A button's title
    // is added to either, so an unnamed kit::Button titled Done reads: kit::Button “Done”.
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    if (auto *button = qobject_cast<kit::Button *>(widget))
        if (const auto title = button->currentTitle(); title && !title->isEmpty())
            name += QStringLiteral(" “") + *title + QStringLiteral("”");
    return name;
}

}  // namespace screentour
