/*
 * Tests the settings sheet of a list, or of a built-in view, over a real store. open() presents
 * the sheet with a recorder as its delegate; the tests then find rows by their kind, act on them,
 * and compare the store, the rows and the events. Actions that write are followed by deliver(),
 * and cells are asked for again afterwards because an update may replace them. Further tests cover
 * deleting a list with its tasks, sheets whose list has vanished, and the geometry: whether each
 * row can be scrolled into sight and how thick the title line is drawn.
 */
#include "../support/StoreScreenTest.h"

#include "modules/settings/colors/ColorsAssembly.h"
#include "modules/settings/colors/ColorsViewController.h"
#include "modules/settings/listSettings/ListSettingsAssembly.h"
#include "modules/common/inputs/ListSettingsModuleInput.h"
#include "modules/settings/listSettings/ListSettingsViewController.h"
#include "modules/settings/sort/SortAssembly.h"
#include "modules/settings/sort/SortViewController.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/controls/Switch.h"
#include "platform/kit/text/TextField.h"
#include "ui/cells/listsettings/ChangeTitleCell.h"
#include "ui/cells/listsettings/SwitchCell.h"
#include "ui/cells/listsettings/TitleSubtitleCell.h"
#include "ui/cells/picker/CircleCell.h"
#include "platform/kit/views/ThinScrollBar.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <cmath>

namespace {

using Kind = ListSettingsViewModel::Kind;

// Notes the two removal calls in the order they arrive, each with whether a sheet was still
// presented at that moment. presented has to be set before the first call, since calling an empty
// std::function throws.
class RemovalRecorder : public ListSettingsViewControllerDelegate {
public:
    void listSettingsWillRemoveList() override { calls << QStringLiteral("will (presented: %1)").arg(presented() ? "true" : "false"); }
    void listSettingsDidRemoveList() override { calls << QStringLiteral("did (presented: %1)").arg(presented() ? "true" : "false"); }
    std::function<bool()> presented;
    QStringList calls;
};

// The sheet presented over the home stand-in, with the screens it pushes, over a real store.
class ListSettingsScreen : public settingstest::StoreScreenTest {
protected:
    void SetUp() override
    {
        StoreScreenTest::SetUp();
        // The colour and sort assemblies are registered as well because the sheet pushes those
        // screens through the same registry.
        registry->registerAssembly(std::make_shared<ListSettingsAssembly>(lists, listSettings, root.listSettingsTrackingService(), store,
                                                                          handler, root.userService()));
        registry->registerAssembly(std::make_shared<ColorsAssembly>(root.colorsTrackingService(), listSettings, store, handler,
                                                                    root.userService()));
        registry->registerAssembly(std::make_shared<SortAssembly>(listSettings, root.sortTrackingService(), root.userService()));
        // Evaluated at the time of each call, not now, so the recorder sees the state of home at
        // that very moment.
        recorder->presented = [this] { return bool(home->presentedViewController()); };
    }
    std::shared_ptr<ListSettingsViewController> open(std::optional<QUuid> listId, ListSettingsType type)
    {
        // The recorder travels in the module input, which is how the sheet gets to know whom to
        // tell about a removal.
        handler->present(Module(QStringLiteral("listSettings")), std::make_shared<ListSettingsModuleInput>(listId, type, recorder), true);
        settle();
        auto screen = visible<ListSettingsViewController>();
        sink->clear();
        return screen;
    }
    // Puts the rows of all sections into one list. The order is kept, but where a section ends is
    // not, so the comparisons do not cover that.
    static QList<Kind> kinds(const ListSettingsViewController &screen)
    {
        QList<Kind> out;
        for (const auto &g : screen.groups)
            for (const auto &item : g.items)
                out << item.data.kind;
        return out;
    }
    // The first visible cell of a type, with the index path of its row.
    template <typename Cell>
    static Cell *cell(ListSettingsViewController &screen, Kind kind)
    {
        // Scrolls to the row first, since a row out of sight may have no cell. The result is null
        // when no row has the kind or the cell is of another type.
        for (size_t s = 0; s < screen.groups.size(); ++s)
            for (size_t i = 0; i < screen.groups[s].items.size(); ++i)
                if (screen.groups[s].items[i].data.kind == kind) {
                    const kit::IndexPath path{int(s), int(i)};
                    screen.collectionView->scrollToItem(path, kit::CollectionView::ScrollPosition::none, false);
                    return dynamic_cast<Cell *>(screen.collectionView->cellForItem(path));
                }
        return nullptr;
    }
    // nth counts from zero, and only rows of the wanted kind use it up, because && skips the
    // decrement for the others. With nth = 3 three matches lower it to 0 and the fourth is
    // returned.
    static std::optional<kit::IndexPath> pathOf(const ListSettingsViewController &screen, Kind kind, int nth = 0)
    {
        for (size_t s = 0; s < screen.groups.size(); ++s)
            for (size_t i = 0; i < screen.groups[s].items.size(); ++i)
                if (screen.groups[s].items[i].data.kind == kind && nth-- == 0)
                    return kit::IndexPath{int(s), int(i)};
        return std::nullopt;
    }

    std::shared_ptr<RemovalRecorder> recorder = std::make_shared<RemovalRecorder>();
};

TEST_F(ListSettingsScreen, RowsPerKindOfList)
{
    makeBuiltInSettings(ListSettingsType::today, SortType::manual, true);
    makeBuiltInSettings(ListSettingsType::inbox, SortType::manual, true);
    const auto list = makeList(QStringLiteral("Trips"));
    // Thirteen rows: a heading and five icons, a heading and five colours, and the sort row. The
    // Inbox adds two switches for 15, and a plain list also has the name row for 16.
    const QList<Kind> inline5icons{Kind::iconTitle, Kind::icon, Kind::icon, Kind::icon, Kind::icon, Kind::icon, Kind::colorTitle,
                                   Kind::color, Kind::color, Kind::color, Kind::color, Kind::color, Kind::sort};
    // An id is given only for a real list; the built-in views are told apart by type alone.
    struct Case {
        std::optional<QUuid> id;
        ListSettingsType type;
        QList<Kind> rows;
        bool deletable;
    };
    const Case cases[] = {
        {std::nullopt, ListSettingsType::today, inline5icons, false},
        {std::nullopt, ListSettingsType::inbox, inline5icons + QList<Kind>{Kind::switchCompletedTasks, Kind::switchOverdueTasks}, false},
        {list->listId(), ListSettingsType::plain,
         QList<Kind>{Kind::textEdit} + inline5icons + QList<Kind>{Kind::switchCompletedTasks, Kind::switchOverdueTasks}, true},
    };
    for (const Case &c : cases) {
        auto screen = open(c.id, c.type);
        ASSERT_TRUE(screen);
        EXPECT_EQ(kinds(*screen), c.rows) << int(c.type);
        // Only the plain list may be deleted, so only there is the button shown.
        EXPECT_EQ(!screen->removeListButton->isHidden(), c.deletable) << int(c.type);
        // Each round has to close its sheet, as the next open() presents from the same home.
        click(screen->closeButton);
        settle();
        EXPECT_FALSE(home->presentedViewController());
    }
    EXPECT_TRUE(recorder->calls.isEmpty()) << "closing tells the opener nothing";
}

TEST_F(ListSettingsScreen, RenameBySaveAndReturnCancelRestores)
{
    const auto list = makeList(QStringLiteral("Trips"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    auto *name = cell<ChangeTitleCell>(*screen, Kind::textEdit);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->textField->text(), QStringLiteral("Trips"));

    // Selecting the row enters the mode without the keyboard: Save is offered and enabled.
    screen->collectionView->selectItemAsUser(*pathOf(*screen, Kind::textEdit));
    EXPECT_FALSE(screen->saveButton->isHidden());
    EXPECT_TRUE(screen->saveButton->isEnabled());
    EXPECT_TRUE(screen->closeButton->isHidden());
    auto *swatch = cell<CircleCell>(*screen, Kind::color);
    ASSERT_NE(swatch, nullptr);
    // While the name is edited the other rows are faded to 0.3, and leaving the mode brings them
    // back to 1.0.
    EXPECT_DOUBLE_EQ(swatch->contentView()->alpha(), 0.3);
    screen->cancelAction();
    settle();
    EXPECT_FALSE(screen->isTitleEditing) << "Cancel ends the mode";
    EXPECT_FALSE(screen->closeButton->isHidden());
    EXPECT_DOUBLE_EQ(cell<CircleCell>(*screen, Kind::color)->contentView()->alpha(), 1.0);

    // Typing, then Save.
    name = cell<ChangeTitleCell>(*screen, Kind::textEdit);
    name->textField->becomeFirstResponder();
    // typeText adds to what is there, so without emptying the field the result would be
    // "TripsHolidays".
    name->textField->setText(QString());
    name->textField->typeText(QStringLiteral("Holidays"));
    click(screen->saveButton);
    deliver();
    EXPECT_EQ(lists->getList(list->listId())->name(), QStringLiteral("Holidays"));
    EXPECT_FALSE(screen->isTitleEditing) << "Save ends the mode";
    EXPECT_EQ(cell<ChangeTitleCell>(*screen, Kind::textEdit)->textField->text(), QStringLiteral("Holidays"));

    // Typing, then Cancel: the stored name comes back.
    name = cell<ChangeTitleCell>(*screen, Kind::textEdit);
    name->textField->becomeFirstResponder();
    // Makes the field read "Holidays 2027", which must reach neither the store nor the row once
    // Cancel is clicked.
    name->textField->typeText(QStringLiteral(" 2027"));
    click(screen->cancelButton);
    deliver();
    EXPECT_EQ(cell<ChangeTitleCell>(*screen, Kind::textEdit)->textField->text(), QStringLiteral("Holidays"));
    EXPECT_EQ(lists->getList(list->listId())->name(), QStringLiteral("Holidays"));

    // Return saves.
    name = cell<ChangeTitleCell>(*screen, Kind::textEdit);
    name->textField->becomeFirstResponder();
    name->textField->typeText(QStringLiteral("!"));
    name->textField->typeReturn();
    deliver();
    EXPECT_EQ(lists->getList(list->listId())->name(), QStringLiteral("Holidays!"));
    EXPECT_TRUE(events().isEmpty()) << "renaming logs nothing";

    // An emptied name cannot be saved: Save is off and Return is refused.
    screen->collectionView->selectItemAsUser(*pathOf(*screen, Kind::textEdit));
    name = cell<ChangeTitleCell>(*screen, Kind::textEdit);
    // Typing an empty text over the selection deletes it, so the name is emptied the way a user
    // would do it.
    name->textField->selectAll();
    name->textField->typeText(QString());
    EXPECT_FALSE(screen->saveButton->isEnabled());
    name->textField->typeReturn();
    // Gives a wrongly accepted Return the time to reach the store before the old name is checked.
    deliver();
    EXPECT_TRUE(screen->isTitleEditing);
    EXPECT_EQ(lists->getList(list->listId())->name(), QStringLiteral("Holidays!"));
}

TEST_F(ListSettingsScreen, TheNameHasTheKeyboardAndSaveOrCancelActOnTheWholeClick)
{
    const auto list = makeList(QStringLiteral("Trips"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    // stored is the name expected in the store and in the row after the click, whether or not
    // typed was accepted.
    struct Case {
        kit::Button *button;
        QString typed;
        QString stored;
    };
    // The order counts: Save stores "Holidays" first, and the Cancel round then expects that same
    // name to survive "Nowhere".
    for (const Case &c : {Case{screen->saveButton, QStringLiteral("Holidays"), QStringLiteral("Holidays")},
                          Case{screen->cancelButton, QStringLiteral("Nowhere"), QStringLiteral("Holidays")}}) {
        SCOPED_TRACE(c.typed.toStdString());
        screen->collectionView->selectItemAsUser(*pathOf(*screen, Kind::textEdit));
        auto *name = cell<ChangeTitleCell>(*screen, Kind::textEdit);
        ASSERT_NE(name, nullptr);
        // The key strokes below go to whatever widget has the focus, so the test stops here if
        // that is not the name field.
        ASSERT_EQ(QApplication::focusWidget(), name->textField->lineEdit());
        // With all of the old name selected, the typed text replaces it instead of being added.
        name->textField->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), c.typed);

        // The press alone ends nothing: the button stays to take the release.
        QTest::mousePress(c.button, Qt::LeftButton, {}, c.button->rect().center());
        EXPECT_TRUE(screen->isTitleEditing);
        EXPECT_TRUE(c.button->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), name->textField->lineEdit());
        QTest::mouseRelease(c.button, Qt::LeftButton, {}, c.button->rect().center());
        deliver();
        EXPECT_FALSE(screen->isTitleEditing);
        EXPECT_EQ(lists->getList(list->listId())->name(), c.stored);
        EXPECT_EQ(cell<ChangeTitleCell>(*screen, Kind::textEdit)->textField->text(), c.stored);
    }
}

TEST_F(ListSettingsScreen, InlineColourAndIconWriteAtOnceAndRedraw)
{
    const auto list = makeList(QStringLiteral("Trips"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    // nth 3 is the fourth inline swatch, and as the row starts with p0color0 that is p0color3.
    screen->collectionView->selectItemAsUser(*pathOf(*screen, Kind::color, 3));
    deliver();
    EXPECT_EQ(lists->getList(list->listId())->color(), QStringLiteral("p0color3"));
    // Refers into screen->groups, so it is read only after deliver() and not used again once the
    // next choice may have rebuilt the groups.
    const auto &icon = std::get<IconCellViewModel>(screen->groups[size_t(pathOf(*screen, Kind::icon)->section)].items[0].data.cell);
    EXPECT_EQ(icon.selectedColor, QStringLiteral("p0color3")) << "icons take the new colour from the store";
    const auto &toggle = std::get<SwitchCellViewModel>(screen->groups[size_t(pathOf(*screen, Kind::switchCompletedTasks)->section)].items[0].data.cell);
    EXPECT_EQ(toggle.tintColor, QStringLiteral("p0color3"));
    // nth 1 is the second inline icon, which is stored as "users".
    screen->collectionView->selectItemAsUser(*pathOf(*screen, Kind::icon, 1));
    deliver();
    EXPECT_EQ(lists->getList(list->listId())->icon(), QStringLiteral("users"));
    EXPECT_EQ(events(), (QStringList{"usage Color_Click", "product Color_Click", "usage Icon_Click", "product Icon_Click"}));
}

TEST_F(ListSettingsScreen, SwitchesStoreTheOppositeOfWhatTheyShowed)
{
    // The new list takes its overdue setting from this default. It is removed again right after,
    // so the switch can only be on because of the value stored with the list.
    foundation::UserDefaults::standard().set(QStringLiteral("showOverdueTasks"), true);
    const auto list = makeList(QStringLiteral("Trips"));
    foundation::UserDefaults::standard().removeObject(QStringLiteral("showOverdueTasks"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    auto *overdue = cell<SwitchCell>(*screen, Kind::switchOverdueTasks);
    ASSERT_NE(overdue, nullptr);
    EXPECT_TRUE(overdue->switcher->isOn());
    click(overdue->switcher);
    deliver();
    EXPECT_FALSE(lists->getList(list->listId())->showOverdueTasks());
    // Asked for again after the write, so that the check is made on the cell now in place and not
    // on the one that was clicked.
    EXPECT_FALSE(cell<SwitchCell>(*screen, Kind::switchOverdueTasks)->switcher->isOn());
    click(cell<SwitchCell>(*screen, Kind::switchCompletedTasks)->switcher);
    deliver();
    // The stored flag says hide while the switch says show: turning the switch off sets the flag
    // to true.
    EXPECT_TRUE(lists->getList(list->listId())->isHideCompletedTasks());
    EXPECT_EQ(events(), (QStringList{"usage Toggle_Overdue_Tasks_Click", "product Toggle_Overdue_Tasks_Click",
                                     "usage Toggle_Completed_Tasks_Click", "product Toggle_Completed_Tasks_Click"}));
}

TEST_F(ListSettingsScreen, MoreOpensTheFullChoiceAndSortOpensTheSortScreen)
{
    const auto list = makeList(QStringLiteral("Trips"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    auto *heading = cell<TitleSubtitleCell>(*screen, Kind::colorTitle);
    ASSERT_NE(heading, nullptr);
    // Calls the handler of the heading's button directly with the cell; the cell decides whether
    // colours or icons are meant, here "colors".
    screen->didTapButton(*heading);
    settle();
    EXPECT_EQ(events(), (QStringList{R"(usage More_Click {"type":"colors"})", R"(product More_Click {"type":"colors"})"}));
    EXPECT_TRUE(visible<ColorsViewController>());
    // Back to the sheet's own screen first, so that the sort screen is opened from there and not
    // on top of the colours.
    screen->navigationController()->popViewController(false);
    settle();
    screen->collectionView->selectItemAsUser(*pathOf(*screen, Kind::sort));
    settle();
    EXPECT_TRUE(visible<SortViewController>());
}

TEST_F(ListSettingsScreen, DeleteRemovesTheListItsTasksAndTheirReminders)
{
    const auto list = makeList(QStringLiteral("Trips"));
    const auto context = store->persistentContainer()->newBackgroundContext();
    // Filled by the callback of createTemporaryTask, and checked only after settle().
    std::shared_ptr<Task> task;
    context->performAndWait([&] {
        store->createTemporaryTask(list->listId(), context, dispatch::now(), [&](std::shared_ptr<Task> t) { task = t; });
    });
    settle();
    ASSERT_TRUE(task);
    // Copied now, because the task itself is deleted with its list further down and the id is
    // still needed to look for it.
    const QUuid taskId = task->taskId();
    context->performAndWait([&] {
        // Without a date the task would have no reminder, and there would be nothing to remove
        // later. Saving makes it known outside this context.
        task->setLocalNotificationDate(dispatch::now());
        objectstore::Error error;
        // On failure this returns from the lambda only, not from the test.
        ASSERT_TRUE(context->save(&error));
    });
    deliver();

    auto screen = open(list->listId(), ListSettingsType::plain);
    click(screen->removeListButton);
    settle();
    // The cast gives null if something other than an alert is presented, and the next line then
    // ends the test.
    auto alert = std::dynamic_pointer_cast<kit::AlertController>(screen->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), foundation::localized(QStringLiteral("kDeleteAlert")));
    EXPECT_EQ(alert->preferredStyle(), kit::AlertController::Style::alert);
    // Action 0 is the one that confirms the removal; until it is triggered nothing has been
    // deleted.
    alert->triggerAction(0);
    settle();
    deliver();
    // The first call has to come while the sheet is still up and the second after it is gone, so
    // the opener can prepare and then clean up.
    EXPECT_EQ(recorder->calls, (QStringList{"will (presented: true)", "did (presented: false)"}));
    EXPECT_TRUE(lists->getLists().empty());
    EXPECT_TRUE(store->removedReminders().contains(taskId));
    // Starts as true so that the test also fails if withTask never calls back.
    bool found = true;
    const auto view = store->persistentContainer()->viewContext();
    store->withTask(taskId, view, [&](std::shared_ptr<Task> t) { found = bool(t); });
    EXPECT_FALSE(found) << "the list's tasks go with it";
    EXPECT_TRUE(events().contains("usage Remove_List_Click"));
}

TEST_F(ListSettingsScreen, BuiltInViewsCannotBeDeletedAndAGoneListKeepsTheSheetAlive)
{
    makeBuiltInSettings(ListSettingsType::inbox, SortType::manual, true);
    auto inbox = open(std::nullopt, ListSettingsType::inbox);
    // The button is hidden for the Inbox, so the interactor is called directly to show that it
    // refuses by itself as well.
    inbox->interactor->removeList();
    settle();
    EXPECT_TRUE(home->presentedViewController()) << "nothing happens for the Inbox";
    EXPECT_TRUE(events().isEmpty());
    click(inbox->closeButton);
    settle();

    const auto list = makeList(QStringLiteral("Gone"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    // Taken before the deletion, to compare with what the sheet shows after the store has changed.
    const auto rows = kinds(*screen);
    const auto context = store->persistentContainer()->newBackgroundContext();
    context->performAndWait([&] { store->removeList(context, list->listId()); });
    deliver();
    EXPECT_EQ(kinds(*screen), rows) << "the rows stay as they were";
    // Three different writes to the missing list: none may end the program or bring the list back.
    screen->interactor->updateListName(QStringLiteral("Renamed"));
    screen->interactor->selectColor(QStringLiteral("p2color2"));
    screen->interactor->toggleCompletedTasks(false);
    deliver();
    EXPECT_TRUE(lists->getLists().empty()) << "writes to a gone list are dropped";
}

TEST(ListSettingsGrid, SixtyPointFourAtFourHundredFourteenAndAnEmptyPackIsSafe)
{
    // (414 - 112) / 5 = 60.4. A width of 800 gives the same, as widths above 414 count as 414, and
    // zero items must not divide by zero.
    EXPECT_NEAR(ListSettingsViewController::gridItemSide(414, 5), 60.4, 1e-9);
    EXPECT_NEAR(ListSettingsViewController::gridItemSide(800, 5), 60.4, 1e-9);
    EXPECT_TRUE(std::isfinite(ListSettingsViewController::gridItemSide(414, 0)));
}

// Every row can be scrolled to and then seen whole: inside the sheet and the window and clear of
// the fade at the bottom, in a small window and a large one, for a list and a built-in view.
TEST_F(ListSettingsScreen, EveryRowCanBeScrolledIntoSightClearOfTheFade)
{
    const auto list = makeList(QStringLiteral("Groceries"));
    for (const QSize size : {QSize(900, 700), QSize(1400, 900), QSize(700, 480)}) {
        // The empty optional is spelled out because both pairs need the same type to stand in one
        // braced list.
        for (const auto &[id, type] : {std::pair{std::optional<QUuid>(list->listId()), ListSettingsType::plain},
                                       std::pair{std::optional<QUuid>(), ListSettingsType::today}}) {
            SCOPED_TRACE(QStringLiteral("%1x%2, type %3").arg(size.width()).arg(size.height()).arg(int(type)).toStdString());
            // Resized before the sheet is opened, so that the sheet is laid out for this window
            // from the start.
            window->resize(size);
            settle();
            auto screen = open(id, type);
            ASSERT_TRUE(screen);
            kit::CollectionView &rows = *screen->collectionView;
            // Tells whether a row is visible in full: its cell exists, lies within the rows' area,
            // the window and the sheet together, and does not touch the fade. Everything is
            // converted to the coordinates of the window first, as the rectangles come from
            // different views.
            const auto seenWhole = [&](const kit::IndexPath &path) {
                kit::CollectionViewCell *cell = rows.cellForItem(path);
                if (!cell || !cell->isVisible())
                    return false;
                const QRect rect(cell->mapTo(window.get(), QPoint(0, 0)), cell->size());
                // & cuts the areas down to what they have in common. A row that sticks out of any
                // one of them is then not contained in the result.
                QRect shown = QRect(rows.mapTo(window.get(), QPoint(0, 0)), rows.size()) & window->rect() &
                              QRect(screen->view()->mapTo(window.get(), QPoint(0, 0)), screen->view()->size());
                // The fade may be missing or hidden, and only a visible one can cover a row.
                if (screen->scrollHintView && screen->scrollHintView->isVisible() &&
                    QRect(screen->scrollHintView->mapTo(window.get(), QPoint(0, 0)), screen->scrollHintView->size()).intersects(rect))
                    return false;
                return shown.contains(rect);
            };
            for (size_t section = 0; section < screen->groups.size(); ++section)
                for (size_t item = 0; item < screen->groups[section].items.size(); ++item) {
                    const kit::IndexPath path{int(section), int(item)};
                    // The user scrolls down from the top until the row shows, or the rows end.
                    rows.setContentOffset(rows.minimumContentOffset());
                    settle();
                    // A row below the fold has a scroll indicator telling it is there.
                    if (!seenWhole(path)) {
                        bool indicated = false;
                        // A bar counts only if it is vertical, visible and has a maximum above
                        // zero, which means there is a distance to scroll.
                        for (auto *bar : rows.findChildren<kit::ThinScrollBar *>())
                            indicated |= bar->orientation() == Qt::Vertical && bar->isVisible() && bar->maximum() > 0;
                        EXPECT_TRUE(indicated) << "row " << section << "." << item << " is below the fold unmarked";
                    }
                    // Steps of 20 are small enough to stop soon after the row shows; 100 of them
                    // cover 2000 points and keep the loop from running forever.
                    for (int step = 0; step < 100 && !seenWhole(path); ++step) {
                        const double before = rows.contentOffset().y();
                        rows.scrollByUser(20);
                        settle();
                        // An offset that did not change means the end is reached, and more steps
                        // would do nothing.
                        if (rows.contentOffset().y() == before)
                            break;
                    }
                    EXPECT_TRUE(seenWhole(path)) << "row " << section << "." << item << " of a sheet "
                                                 << screen->view()->height() << " high, rows " << rows.height() << " high";
                }
            // The sheet has to be closed before the window is resized or the next one is opened.
            screen->close();
            settle();
        }
    }
}

// The line under the title bar shows once the rows scroll under it, one device pixel thick at
// scale 1 and at scale 2.
TEST_F(ListSettingsScreen, TheTitleSeparatorIsOneDevicePixelAtEveryScale)
{
    const auto list = makeList(QStringLiteral("Groceries"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    ASSERT_TRUE(screen);
    kit::View *line = screen->separatorView;
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->isHidden());
    // Any offset above zero moves rows under the title bar; at the top the line was still hidden.
    screen->collectionView->setContentOffset(QPointF(0, 25));
    settle();
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->height(), 1) << "one point high in the layout";
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        // The image has as many pixels as the device would use: a line one point high gives one
        // row at scale 1 and two at scale 2. The pixel ratio lets the view go on drawing in
        // points.
        QImage drawn(line->size() * scale, QImage::Format_ARGB32);
        drawn.setDevicePixelRatio(scale);
        drawn.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground leaves out the widget's own background fill,
        // so pixels that nothing draws on stay transparent.
        line->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        const int x = drawn.width() / 2;
        EXPECT_EQ(qAlpha(drawn.pixel(x, 0)), 255) << "the line's pixel";
        // At scale 1 there is no second row and the loop is empty. At scale 2 row 1 has to be
        // clear, so the line covers only half of its point.
        for (int y = 1; y < drawn.height(); ++y)
            EXPECT_EQ(qAlpha(drawn.pixel(x, y)), 0) << "row " << y << " is not the line";
    }
}

TEST_F(ListSettingsScreen, ScreensInLightAndDark)
{
    const auto list = makeList(QStringLiteral("Groceries"));
    auto screen = open(list->listId(), ListSettingsType::plain);
    // One sheet serves both pictures, so the second also shows that an open sheet can change its
    // style.
    for (auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark})
        saveWindow(QStringLiteral("listSettings"), style);
}

}  // namespace
