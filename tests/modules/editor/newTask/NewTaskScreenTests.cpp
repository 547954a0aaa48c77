// The editor sheet driven as a user would: through its assembly, its controls and the
// real pickers, on the virtual clock.

#include "../support/EditorModules.h"

#include "modules/common/inputs/CalendarPreviewModuleInput.h"
#include "modules/common/inputs/ListPreviewModuleInput.h"
#include "modules/common/inputs/LocalNotificationsPreviewModuleInput.h"
#include "modules/common/inputs/NewTaskModuleInput.h"
#include "modules/common/inputs/NotesModuleInput.h"
#include "modules/common/inputs/PriorityPreviewModuleInput.h"
#include "modules/common/inputs/RepeatPreviewModuleInput.h"
#include "modules/editor/newTask/NewTaskAssembly.h"
#include "platform/kit/application/Device.h"
#include "shell/core/tracking/NewTaskTrackingService.h"
#include "ui/panel/PanelTransition.h"
#include "modules/editor/listPreview/ListPreviewViewController.h"
#include "modules/editor/newTask/NewTaskViewController.h"
#include "modules/editor/newTask/UnsavedEditorTracker.h"
#include "modules/editor/notes/NotesViewController.h"
#include "modules/editor/priorityPreview/PriorityPreviewViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/presentation/OverlayPresentationDriver.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/text/TextView.h"
#include "platform/kit/views/AccessibleView.h"
#include "app/UnsavedCloseGuard.h"
#include "shell/core/UnsavedEditsGate.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTextDocument>
#include <QTest>
#include <QTextEdit>

using namespace editortest;

namespace {

// Opens the editor over the root controller, works it through taps, typed text, picker rows and
// real Qt key and mouse events, then checks what was stored, how often the delegate was told and
// which controller is on top. Nearly every action is followed by settle, because the results are
// read only after pending work has run. The helpers look views up by identifier at the moment of
// use, so they find the editor that is open now. One test replaces the transition handler with a
// recorder to read the inputs the pickers would get.
class NewTaskScreenTest : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        registerEditorModules();
    }

    // The source string ends up as the "source" property of the tracked creation event. A failed
    // cast returns null after recording a failure, so tests that go on to use the editor assert on
    // it first.
    std::shared_ptr<NewTaskViewController> openEditor(std::optional<QUuid> taskId, std::optional<QUuid> listId,
                                                      const QString &source)
    {
        present(QStringLiteral("newTask"), NewTaskModuleInput::make({.taskId = taskId, .listId = listId}, delegate, source));
        auto editor = std::dynamic_pointer_cast<NewTaskViewController>(top());
        EXPECT_TRUE(editor);
        return editor;
    }
    kit::Button *button(const char *outlet) const
    {
        return find<kit::Button>(QStringLiteral("NewTaskViewController.") + QLatin1String(outlet));
    }
    kit::TextView *title() const { return find<kit::TextView>(QStringLiteral("NewTaskViewController.textView")); }
    // Chooses a row as a user would, then moves the virtual clock on by 0.2 seconds, since time
    // does not pass on that clock by itself. Callers rely on the picker being closed on return.
    // The assertion on a missing table leaves only this helper, not the calling test.
    void pick(const char *tableId, int row)
    {
        auto *table = find<kit::TableView>(QString::fromLatin1(tableId));
        ASSERT_NE(table, nullptr) << tableId;
        table->selectRowAsUser({0, row});
        (*clock)->advance(0.2);
        settle();
    }

    // The fixture holds the delegate for the whole test; the editor input takes it where other
    // tests pass an empty weak_ptr, so it must not rely on the editor to keep it alive.
    std::shared_ptr<RecordingNewTaskDelegate> delegate = std::make_shared<RecordingNewTaskDelegate>();
};

TEST_F(NewTaskScreenTest, ANewTaskFromAListThroughThePickersIsStoredOnSave)
{
    const QUuid home = addList(QStringLiteral("Home"), QStringLiteral("blue"), QStringLiteral("home"));
    const QUuid work = addList(QStringLiteral("Work"), QStringLiteral("green"), QStringLiteral("briefcase"));
    auto editor = openEditor(std::nullopt, home, QStringLiteral("list"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->navigationBarView->titleLabel->text(), QStringLiteral("New task"));
    // A new task has an icon and no title on this button; an existing task has it the other way
    // round.
    EXPECT_FALSE(button("createButton")->title());
    EXPECT_TRUE(button("createButton")->image());
    EXPECT_EQ(button("listButton")->title(), QStringLiteral("Home"));
    EXPECT_EQ(kit::AccessibleView::name(button("calendarButton")), QStringLiteral("Due date"));
    // Unset, a button says only what it sets.
    for (const auto &[outlet, name] : {std::pair{"localNotificationsButton", "Reminder"}, std::pair{"reminderButton", "Repeat"},
                                       std::pair{"flagButton", "Priority"}, std::pair{"notesButton", "Notes"}})
        EXPECT_EQ(kit::AccessibleView::name(button(outlet)), QLatin1String(name)) << outlet;
    EXPECT_TRUE(title()->isFirstResponder());

    ASSERT_TRUE(title()->typeText(QStringLiteral("Plan the week")));

    tap(QStringLiteral("NewTaskViewController.flagButton"));
    ASSERT_TRUE(std::dynamic_pointer_cast<PriorityPreviewViewController>(top()));
    // The row index equals the priority here: row 3 gives priority 3, which tints the flag red and
    // is stored as 3.
    pick("PriorityPreviewViewController.tableView", 3);
    EXPECT_EQ(top(), editor);
    EXPECT_EQ(button("flagButton")->tintColor(), kit::Color::systemRed());

    tap(QStringLiteral("NewTaskViewController.notesButton"));
    auto notes = std::dynamic_pointer_cast<NotesViewController>(top());
    ASSERT_TRUE(notes);
    // Three separate insertions have to add up to the single note "abc" that is checked after
    // saving.
    for (const QString ch : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        ASSERT_TRUE(notes->textView->typeText(ch));
    // Closing the notes screen is what hands the text back; there is no separate save step for it.
    notes->close();
    settle();
    EXPECT_EQ(top(), editor);

    tap(QStringLiteral("NewTaskViewController.listButton"));
    ASSERT_TRUE(std::dynamic_pointer_cast<ListPreviewViewController>(top()));
    // Only two lists were added, yet Work sits at index 2, so the table has at least one further
    // row above it.
    pick("ListPreviewViewController.tableView", 2);
    EXPECT_EQ(button("listButton")->title(), QStringLiteral("Work"));
    // Picks and notes change only the open editor's copy of the task; nothing reaches the store
    // before the create button is tapped.
    EXPECT_TRUE(allTasks().empty());

    snapshot(QStringLiteral("new-task"), kit::UserInterfaceStyle::light);
    snapshot(QStringLiteral("new-task"), kit::UserInterfaceStyle::dark);

    tap(QStringLiteral("NewTaskViewController.createButton"));
    ASSERT_EQ(allTasks().size(), 1u);
    const auto t = allTasks().front();
    EXPECT_EQ(t.name, QStringLiteral("Plan the week"));
    EXPECT_EQ(t.priority, 3);
    EXPECT_EQ(t.note, QStringLiteral("abc"));
    // The list picked later wins over Home, which the editor was opened with.
    EXPECT_EQ(t.listId, work);
    EXPECT_EQ(delegate->saves, 1);
    EXPECT_EQ(top(), root);
}

TEST_F(NewTaskScreenTest, AnExistingTaskOpensTitledForEditingWithASaveButton)
{
    const QUuid list = addList(QStringLiteral("Groceries"), QStringLiteral("orange"), QStringLiteral("shopping-cart"));
    // The clock stands at 08:00 on 15 June, so the due date on the 16th reads "tomorrow", and the
    // reminder at 08:30 that day is still ahead and therefore spoken. Priority 2 gives the orange
    // flag and the word "Medium".
    const QUuid id = addTask({.name = QStringLiteral("Oat milk"), .note = QStringLiteral("two cartons"), .priority = 2,
                              .due = local(2026, 6, 16, 9, 0), .reminder = local(2026, 6, 16, 8, 30),
                              .period = QStringLiteral("kWeekly"), .listId = list});
    auto editor = openEditor(id, list, QStringLiteral("list"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->navigationBarView->titleLabel->text(), QStringLiteral("Edit task"));
    EXPECT_EQ(button("createButton")->title(), QStringLiteral("Save"));
    EXPECT_FALSE(button("createButton")->image());
    EXPECT_EQ(title()->text(), QStringLiteral("Oat milk"));
    EXPECT_EQ(button("calendarButton")->title(), QStringLiteral("tomorrow"));
    // The date button keeps saying what it sets along with the date it shows.
    EXPECT_EQ(kit::AccessibleView::name(button("calendarButton")), QStringLiteral("Due date, tomorrow"));
    // So does every other button, and the list button says what it sets before the list's name.
    EXPECT_EQ(kit::AccessibleView::name(button("localNotificationsButton")), QStringLiteral("Reminder, Jun 16, 8:30\u202FAM"));
    EXPECT_EQ(kit::AccessibleView::name(button("reminderButton")), QStringLiteral("Repeat, Every week"));
    EXPECT_EQ(kit::AccessibleView::name(button("flagButton")), QStringLiteral("Priority, Medium"));
    EXPECT_EQ(kit::AccessibleView::name(button("notesButton")), QStringLiteral("Notes, with a note"));
    // The visible title is only the list's name, so the spoken name has to add what the button is
    // for.
    EXPECT_EQ(kit::AccessibleView::name(button("listButton")), QStringLiteral("List, Groceries"));
    EXPECT_EQ(button("flagButton")->tintColor(), kit::Color::systemOrange());
    snapshot(QStringLiteral("edit-task"), kit::UserInterfaceStyle::light);
    snapshot(QStringLiteral("edit-task"), kit::UserInterfaceStyle::dark);
}

TEST_F(NewTaskScreenTest, ReturnSavesAndNeverEntersTheTitle)
{
    auto editor = openEditor(std::nullopt, std::nullopt, QStringLiteral("inboxList"));
    ASSERT_TRUE(editor);
    // Empty: nothing is inserted and nothing saved.
    EXPECT_FALSE(title()->typeText(QStringLiteral("\n")));
    settle();
    EXPECT_EQ(title()->text(), QString());
    EXPECT_EQ(top(), editor);

    // A paste with line breaks among other text goes in as it is.
    EXPECT_TRUE(title()->typeText(QStringLiteral("one\ntwo")));
    EXPECT_EQ(title()->text(), QStringLiteral("one\ntwo"));
    // A lone line break counts as the Return key: typeText reports that nothing was inserted, and
    // because the title now has text the task is saved.
    EXPECT_FALSE(title()->typeText(QStringLiteral("\n")));
    settle();
    ASSERT_EQ(allTasks().size(), 1u);
    // The stored name keeps the pasted break but gains none from the final Return.
    EXPECT_EQ(allTasks().front().name, QStringLiteral("one\ntwo"));
    EXPECT_EQ(delegate->saves, 1);
}

TEST_F(NewTaskScreenTest, AnEditorOpenedFromAURLTellsNobodyAfterSave)
{
    present(QStringLiteral("newTask"),
            NewTaskModuleInput::make({.reminderDate = dispatch::now()}, std::weak_ptr<NewTaskViewControllerDelegate>(),
                                     QStringLiteral("deeplink")));
    ASSERT_TRUE(std::dynamic_pointer_cast<NewTaskViewController>(top()));
    ASSERT_TRUE(title()->typeText(QStringLiteral("From a link")));
    tap(QStringLiteral("NewTaskViewController.createButton"));
    ASSERT_EQ(allTasks().size(), 1u);
    // The date from the input is stored unchanged; it was the virtual clock's current time, 08:00
    // on 15 June.
    EXPECT_EQ(allTasks().front().reminderDate, local(2026, 6, 15, 8, 0));
    // The fixture's delegate was never given to this editor, so its count stays at zero, and
    // saving has to work with an empty delegate.
    EXPECT_EQ(delegate->saves, 0);
    // The number of entries is left open, but at least one must exist, or the loop below would
    // check nothing.
    ASSERT_GE(journal->count("Create_Task"), 1);
    for (const auto &e : journal->events)
        if (e.name == QStringLiteral("Create_Task"))
            EXPECT_EQ(e.properties.value("source").toString(), QStringLiteral("deeplink"));
    EXPECT_EQ(top(), root);
}

TEST_F(NewTaskScreenTest, AnOpenEditorWithChangesIsKnownUntilItCloses)
{
    int closings = 0;
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        UnsavedEditorTracker::editorDidCloseNotification, [&](const auto &) { ++closings; });
    auto editor = openEditor(std::nullopt, std::nullopt, QStringLiteral("todayList"));
    ASSERT_TRUE(editor);
    // Opening the editor is not a change in itself; the tracker reports it only once something has
    // been typed.
    EXPECT_FALSE(UnsavedEditorTracker::shared().hasUnsavedEditor());
    ASSERT_TRUE(title()->typeText(QStringLiteral("Half typed")));
    EXPECT_TRUE(UnsavedEditorTracker::shared().hasUnsavedEditor());

    // Escape does not throw the typing away: it asks first, and Escape on the question goes
    // back to the task as its default does.
    ASSERT_TRUE(kit::OverlayPresentationDriver::installed());
    kit::OverlayPresentationDriver::installed()->handleEscape(window.get());
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<kit::AlertController>(top()));
    kit::OverlayPresentationDriver::installed()->handleEscape(window.get());
    settle();
    EXPECT_EQ(top(), editor);
    EXPECT_TRUE(UnsavedEditorTracker::shared().hasUnsavedEditor());
    // The question was shown and dismissed without the editor closing, so no closing notification
    // may have been posted.
    EXPECT_EQ(closings, 0);

    // The bar's right button closes at once, without the question Escape raised. The typed text is
    // dropped, the tracker forgets the editor and one notification goes out.
    tap(QStringLiteral("NavigationBarView.rightButton"));
    EXPECT_EQ(top(), root);
    EXPECT_FALSE(UnsavedEditorTracker::shared().hasUnsavedEditor());
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(allTasks().empty());
}

TEST_F(NewTaskScreenTest, ALongListNameMovesAboveTheTitle)
{
    const QUuid shortList = addList(QStringLiteral("Home"));
    const QUuid longList = addList(QStringLiteral("A list whose name is far too long to fit beside the buttons of the row"));
    openEditor(std::nullopt, shortList, QStringLiteral("list"));
    // One of the two list buttons is shown at a time, and the other one is hidden.
    EXPECT_FALSE(button("listButton")->isHidden());
    EXPECT_TRUE(button("topListButton")->isHidden());
    // The first editor has to go before the second opens, or the lookups by identifier could find
    // its buttons. Nothing was typed, so it closes without a question.
    tap(QStringLiteral("NavigationBarView.rightButton"));

    openEditor(std::nullopt, longList, QStringLiteral("list"));
    EXPECT_TRUE(button("listButton")->isHidden());
    EXPECT_FALSE(button("topListButton")->isHidden());
}

// Each button opens its picker on the editor's values, with the panel that fits the idiom;
// an answer from a picker lands in the editor whatever task id it carries.
TEST_F(NewTaskScreenTest, ButtonsOpenTheirPickersWithThePanelOfTheIdiom)
{
    for (const auto idiom : {kit::UserInterfaceIdiom::pad, kit::UserInterfaceIdiom::phone}) {
        // Set before the editor is built and undone at the end of each pass, so the phone pass
        // does not inherit the pad idiom.
        kit::ScopedIdiom scoped(idiom);
        // Takes the place of the real transition handler: opening a picker only records its module
        // name and input, so the editor stays in front through all six openings.
        auto recorder = std::make_shared<RecordingTransitionHandler>();
        // Built by hand rather than through present, because this is where the recorder can be
        // passed in.
        NewTaskAssembly assembly(listSettingsService, localNotificationsService,
                                 std::make_shared<NewTaskTrackingService>(adjust, amplitude, firebase), tasksService, recorder,
                                 userService);
        const auto due = local(2026, 6, 18, 9, 0);
        const QUuid id = addTask({.name = QStringLiteral("Call"), .priority = 1, .due = due});
        auto editor = std::dynamic_pointer_cast<NewTaskViewController>(assembly.build(
            NewTaskModuleInput::make({.taskId = id}, delegate, QStringLiteral("search")), ModulePresentationStyle::present));
        ASSERT_TRUE(editor);
        root->present(editor, false);
        settle();
        const bool pad = idiom == kit::UserInterfaceIdiom::pad;
        // Gives 0.0 when the delegate is missing or is not a PanelTransition. The expected 0.0 on
        // the pad therefore means no such panel, while 0.5 on the phone is half the screen height.
        const auto panel = [&](const std::shared_ptr<kit::ViewControllerTransitioningDelegate> &d) {
            auto p = std::dynamic_pointer_cast<PanelTransition>(d);
            return p ? p->occupiedScreenHeightFraction : 0.0;
        };

        editor->openCalendarPreview();
        auto calendar = recorder->lastInput<CalendarPreviewModuleInput>();
        ASSERT_TRUE(calendar);
        EXPECT_EQ(recorder->steps.back().moduleName, QStringLiteral("calendarPreview"));
        EXPECT_EQ(calendar->selectedDate, due);
        EXPECT_EQ(panel(calendar->transitioningDelegate), pad ? 0.0 : 0.5);

        editor->openRepeatPreview();
        EXPECT_EQ(recorder->steps.back().moduleName, QStringLiteral("repeatPreview"));
        // The repeat picker gets the tallest panel, 0.8 of the height against 0.5 for the others
        // checked here.
        EXPECT_EQ(panel(recorder->lastInput<RepeatPreviewModuleInput>()->transitioningDelegate), pad ? 0.0 : 0.8);
        editor->openPriorityPreview();
        // The task was stored with priority 1, which reaches the picker as PriorityType::low.
        EXPECT_EQ(recorder->lastInput<PriorityPreviewModuleInput>()->selectedPriority, PriorityType::low);
        EXPECT_EQ(panel(recorder->lastInput<PriorityPreviewModuleInput>()->transitioningDelegate), pad ? 0.0 : 0.5);
        editor->openLists();
        EXPECT_EQ(recorder->steps.back().moduleName, QStringLiteral("listPreview"));
        EXPECT_EQ(panel(recorder->lastInput<ListPreviewModuleInput>()->transitioningDelegate), pad ? 0.0 : 0.5);
        editor->openLocalNotificationsPreview();
        // The only opening followed by deliver, so its step is read after pending deliveries have
        // run.
        deliver();
        EXPECT_EQ(recorder->steps.back().moduleName, QStringLiteral("localNotifications"));
        EXPECT_EQ(panel(recorder->lastInput<LocalNotificationsPreviewModuleInput>()->transitioningDelegate), pad ? 0.0 : 0.5);
        editor->openNotes();
        EXPECT_EQ(recorder->steps.back().moduleName, QStringLiteral("notes"));
        // Six openings, one step each. The recorder is new in each pass, so the count starts from
        // zero.
        EXPECT_EQ(recorder->steps.size(), 6u);

        // Answers carrying another task's id still change this editor's task.
        editor->calendarPreviewDidSelectDate(QUuid::createUuid(), local(2026, 6, 16, 9, 0));
        editor->priorityPreviewDidSelectPriority(PriorityType::high, QUuid::createUuid());
        // The 16th is the day after the clock's date, so the title shows that the foreign id was
        // ignored and the new date taken.
        EXPECT_EQ(editor->calendarButton->title(), QStringLiteral("tomorrow"));
        EXPECT_EQ(editor->flagButton->tintColor(), kit::Color::systemRed());
        // Frees the root controller, which presents another editor in the next pass.
        editor->close();
        settle();
    }
}

// The title box grows with a long or pasted title and shows it whole, up to five lines; a longer
// one scrolls inside a box of five lines.
TEST_F(NewTaskScreenTest, TheTitleBoxGrowsWithItsTextUpToFiveLines)
{
    auto editor = openEditor(std::nullopt, std::nullopt, QStringLiteral("todayList"));
    ASSERT_TRUE(editor);
    // Keys and pastes go to the Qt widget itself, so its own layout and scroll bar decide the
    // result.
    QTextEdit *edit = title()->textEdit();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    // The whole text is visible when there is no scroll bar and the document is no taller than the
    // viewport; half a pixel is allowed for fractional text heights.
    const auto showsWhole = [&] {
        return !edit->verticalScrollBar()->isVisible() && edit->document()->size().height() <= edit->viewport()->height() + 0.5;
    };
    QTest::keyClicks(edit, QStringLiteral("Call"));
    settle();
    EXPECT_TRUE(showsWhole());
    int previous = title()->height();
    // Two, three and five lines must each make the box taller than the step before. Eight lines
    // must leave it at the height reached with five, so the order of these values matters.
    for (const int lines : {2, 3, 5, 8}) {
        SCOPED_TRACE(lines);
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("Line %1 of a pasted title").arg(i + 1);
        // Selecting everything makes the paste replace the old text; otherwise the lines of
        // earlier passes would add up.
        edit->selectAll();
        QApplication::clipboard()->setText(text.join(QLatin1Char('\n')));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        settle();
        // Eight lines hold seven breaks. A paste that failed stops the test here instead of
        // showing up as a wrong height.
        ASSERT_EQ(edit->toPlainText().count(QLatin1Char('\n')), lines - 1);
        if (lines <= NewTaskViewController::titleLinesShown) {
            EXPECT_TRUE(showsWhole()) << "box " << title()->height() << ", text " << edit->document()->size().height();
            EXPECT_GT(title()->height(), previous);
        } else {
            EXPECT_FALSE(showsWhole());
            EXPECT_EQ(title()->height(), previous) << "the box stops at five lines";
        }
        // The next pass compares against this height, which is how the last one knows the
        // five-line height.
        previous = title()->height();
    }
}

TEST_F(NewTaskScreenTest, TheTitleHasTheKeyboardAtOnceAndReturnSavesWhatWasTyped)
{
    auto editor = openEditor(std::nullopt, std::nullopt, QStringLiteral("todayList"));
    ASSERT_TRUE(editor);
    ASSERT_EQ(QApplication::focusWidget(), title()->textEdit());
    // No click first: the keys go where the focus is.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Call the plumber"));
    // Sent to whichever widget has the focus, so this fails if the title has lost it while typing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_EQ(allTasks().size(), 1u);
    EXPECT_EQ(allTasks().front().name, QStringLiteral("Call the plumber"));
    EXPECT_EQ(top(), root);
}

TEST_F(NewTaskScreenTest, AfterEveryPickerTheTitleHasTheKeyboardAgainSoReturnSaves)
{
    auto editor = openEditor(std::nullopt, std::nullopt, QStringLiteral("todayList"));
    ASSERT_TRUE(editor);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Water the plants"));
    // Each picker opened by a real click and closed by the keyboard, the priority one by a pick.
    for (const char *outlet : {"flagButton", "reminderButton", "listButton", "notesButton", "localNotificationsButton"}) {
        SCOPED_TRACE(outlet);
        QTest::mouseClick(button(outlet), Qt::LeftButton);
        settle();
        // Without a picker in front, the Escape below would go to the editor itself.
        ASSERT_NE(top(), editor);
        // Row 2 is priority 2, the value checked at the end. The other pickers are left by Escape,
        // sent to the window when no widget has the focus.
        if (QLatin1String(outlet) == QLatin1String("flagButton"))
            pick("PriorityPreviewViewController.tableView", 2);
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Escape);
        settle();
        // Escape may close only the picker; the editor and its typed title have to stay.
        ASSERT_EQ(top(), editor);
        // The Qt focus and the kit's first responder are separate states, and both must be back on
        // the title for Return to work.
        EXPECT_EQ(QApplication::focusWidget(), title()->textEdit());
        EXPECT_TRUE(title()->isFirstResponder());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_EQ(allTasks().size(), 1u);
    EXPECT_EQ(allTasks().front().name, QStringLiteral("Water the plants"));
    // The priority picked in the first pass has survived the four pickers opened and cancelled
    // after it.
    EXPECT_EQ(allTasks().front().priority, 2);
}

TEST_F(NewTaskScreenTest, APressOnSaveSavesEvenThoughItIsAMouseClick)
{
    auto editor = openEditor(std::nullopt, std::nullopt, QStringLiteral("todayList"));
    ASSERT_TRUE(editor);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Pay rent"));
    kit::Button *create = button("createButton");
    // Press and release are sent apart so the focus can be checked between them, while the button
    // is held down.
    QTest::mousePress(create, Qt::LeftButton, {}, create->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), title()->textEdit()) << "the press leaves the keyboard in the title";
    // Releasing inside the button completes the click, and only then is the task saved.
    QTest::mouseRelease(create, Qt::LeftButton, {}, create->rect().center());
    settle();
    ASSERT_EQ(allTasks().size(), 1u);
    EXPECT_EQ(allTasks().front().name, QStringLiteral("Pay rent"));
}

TEST_F(NewTaskScreenTest, ClosingTheWindowOverAnEditedTaskWaitsUntilTheUserDiscardsIt)
{
    // Has to exist before the first close, since it is what refuses it and shows the question. As
    // a local it lasts for the whole test.
    UnsavedCloseGuard guard(window, UnsavedEditsGate::shared());
    auto editor = openEditor(std::nullopt, std::nullopt, QStringLiteral("todayList"));
    ASSERT_TRUE(editor);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Half typed"));

    // QWidget::close returns false when the close event is ignored, so the window must still be
    // visible afterwards.
    EXPECT_FALSE(window->close());
    settle();
    EXPECT_TRUE(window->isVisible());
    auto alert = guard.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(top(), alert);
    EXPECT_EQ(alert->alertTitle(), QStringLiteral("Quit without saving the task?"));
    // Asked once, however often the close is tried.
    EXPECT_FALSE(window->close());
    settle();
    // The same alert object is still on top, so the second attempt neither stacked another
    // question nor replaced the first.
    EXPECT_EQ(top(), alert);

    // Return and Escape both go back to the editor, with the typing and the keyboard as they were.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(int(key));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), key);
        settle();
        EXPECT_EQ(top(), editor);
        EXPECT_EQ(title()->text(), QStringLiteral("Half typed"));
        EXPECT_EQ(QApplication::focusWidget(), title()->textEdit());
        // Each pass ends by trying to close again. That brings up the question the next key
        // answers and, after the last pass, the one that is finally accepted.
        EXPECT_FALSE(window->close());
        settle();
        // Fetched again because the alert from the previous attempt was dismissed by the key.
        alert = guard.alert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(top(), alert) << "asked again";
    }
    EXPECT_TRUE(allTasks().empty());
    EXPECT_TRUE(window->isVisible());

    // Only the user's own choice lets the window go.
    ASSERT_EQ(alert->actions().front()->title(), QStringLiteral("Discard and quit"));
    // The first action is clicked with the mouse, since the keyboard only leads back to the
    // editor.
    QTest::mouseClick(alert->buttonForAction(0), Qt::LeftButton);
    settle();
    // The window closes as a result of the choice itself, without another call to close.
    EXPECT_FALSE(window->isVisible());
    // Discarding means the half-typed task was not stored on the way out.
    EXPECT_TRUE(allTasks().empty());
}

}  // namespace
