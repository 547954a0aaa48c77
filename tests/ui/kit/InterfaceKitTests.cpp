/*
 * Tests the colour and icon packs, the view model and cell of a task row, and the header, banner,
 * empty-state and bar views. The pack tests read shared tables and an image cache that pool
 * threads fill. The row tests insert tasks into a store in a temporary folder, turn them into
 * CheckCellViewModel values and bind those to cells loaded from nibs. Their clock starts at 9:00
 * on 15 June 2026 in Berlin, so overdue flags and date texts do not depend on the day of the run.
 * Several tests bind the same view twice on purpose, to show that a later binding undoes what an
 * earlier one set.
 */
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Date.h"
#include "platform/kit/Application.h"
#include "platform/kit/Device.h"
#include "platform/kit/SystemAppearance.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"
#include "store/DateFunctions.h"
#include "platform/foundation/Strings.h"
#include "platform/objectstore/PersistentContainer.h"
#include "store/AppCalendar.h"
#include "store/CoreDataService.h"
#include "store/List.h"
#include "store/NotificationNames.h"
#include "store/Task.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/NotificationNames.h"
#include "ui/InterfaceKitNibs.h"
#include "ui/packs/ColorsSystem.h"
#include "ui/packs/IconsFeather.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/taskrow/TitleLinks.h"
#include "platform/kit/GestureRecognizer.h"
#include <QTextEdit>
#include "ui/views/ButtonsHeaderView.h"
#include "ui/views/IllustrationView.h"
#include "ui/views/ListHeaderView.h"
#include "ui/views/NavigationBarView.h"
#include "ui/views/UndoView.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

namespace {

// ---------------------------------------------------------------- packs

TEST(ColorPacks, TwentyTwoPacksOfFiveNamedByPosition)
{
    const auto &packs = ColorsSystem::packs();
    ASSERT_EQ(packs.size(), 22u);
    for (const auto &pack : packs)
        EXPECT_EQ(pack->colors().size(), 5);
    // Packs and colours both count from zero, so index 10 holds the eleventh pack and index 21 the
    // last one.
    EXPECT_EQ(packs[10]->colors(), (QStringList{"p10color0", "p10color1", "p10color2", "p10color3", "p10color4"}));
    EXPECT_EQ(packs[21]->colors().last(), QStringLiteral("p21color4"));
    // The same address on a second call shows that packs() hands out one shared table and does not
    // build a new one.
    EXPECT_EQ(&ColorsSystem::packs(), &packs);
    // Every pack colour exists in the colour table.
    for (const auto &pack : packs)
        for (const QString &name : pack->colors())
            EXPECT_TRUE(kit::Color::named(name).has_value()) << name.toStdString();
}

TEST(ColorPacks, MissingNameKeyShowsTheKeyBetweenAsterisks)
{
    // The lambda stands in for the text lookup: it returns each key unchanged except one, which it
    // wraps in asterisks. The pack name must be whatever the lookup returned, with no second
    // attempt to tidy it.
    const auto packs = ColorsSystem::makePacks([](const QString &key) {
        return key == QLatin1String("kStokholm") ? QStringLiteral("**") + key + QStringLiteral("**") : key;
    });
    EXPECT_EQ(packs[13]->name(), QStringLiteral("**kStokholm**"));
}

TEST(IconPacks, TenPacksOfFiveEachNameOnceWithPictures)
{
    const auto &packs = IconsFeather::packs();
    ASSERT_EQ(packs.size(), 10u);
    // The set spans all packs, so an icon listed in two packs fails as well as one listed twice in
    // the same pack. packContaining depends on this, since it gives one pack for a name.
    QSet<QString> seen;
    for (const auto &pack : packs) {
        EXPECT_EQ(pack->icons().size(), 5);
        for (const QString &icon : pack->icons()) {
            EXPECT_FALSE(seen.contains(icon));
            seen.insert(icon);
            EXPECT_TRUE(kit::Image::named(icon)) << icon.toStdString();
        }
    }
    EXPECT_EQ((*IconsFeather::packContaining("inbox"))->name(), QStringLiteral("kPackBusiness"));
    EXPECT_EQ((*IconsFeather::packContaining("tag"))->name(), QStringLiteral("kPackPersonal"));
    // An unknown name gives an empty result, so callers have to test it before dereferencing as
    // the two lines above do.
    EXPECT_FALSE(IconsFeather::packContaining("nope"));
}

class IconCache : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Waits before the loader and the cache are reset. A load still running on the pool could
        // otherwise store its picture after the cache was emptied and leak it into the next test.
        QThreadPool::globalInstance()->waitForDone();
        IconsFeather::setLoader(nullptr);
        IconsFeather::imageCache().removeAllObjects();
    }
};

TEST_F(IconCache, PreloadFillsEveryIconAndLoadWithoutCompletionStores)
{
    // The cache is shared by the whole process, so it is emptied first; otherwise pictures from an
    // earlier load could make the count right by accident.
    IconsFeather::imageCache().removeAllObjects();
    IconsFeather::preloadImages();
    QThreadPool::globalInstance()->waitForDone();
    // Ten packs of five different icons make 50 entries, one for each name.
    EXPECT_EQ(IconsFeather::imageCache().count(), 50);
    EXPECT_TRUE(IconsFeather::imageCache().object("map-pin"));
    IconsFeather::imageCache().removeAllObjects();
    // With no completion given, the load has no view to serve and its one visible effect is the
    // cache entry.
    IconsFeather::loadImage("star");
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(IconsFeather::imageCache().object("star"));
}

TEST_F(IconCache, CachedIconShowsAtOnceAsTemplateAndMissingOneShowsNothing)
{
    dispatch::ScopedVirtualClock clock;
    // Puts the picture in the cache beforehand, so setIcon can show it in the same call, before
    // the clock or the pool has run anything.
    IconsFeather::imageCache().setObject(kit::Image::named("tag"), "tag");
    kit::ImageView view;
    setIcon(view, "tag");
    ASSERT_TRUE(view.image());
    EXPECT_EQ(view.image()->renderingMode(), kit::Image::RenderingMode::alwaysTemplate);
    // The view still shows the tag here. Asking for an unknown icon must clear it at once, and it
    // must stay clear after the load has ended and its result has been delivered; otherwise a
    // reused view would keep the previous icon.
    setIcon(view, "no-such-icon");
    EXPECT_FALSE(view.image());
    QThreadPool::globalInstance()->waitForDone();
    clock->runPending();
    EXPECT_FALSE(view.image());
}

TEST_F(IconCache, LastRequestedIconWinsWhenLoadsFinishOutOfOrder)
{
    dispatch::ScopedVirtualClock clock;
    QSemaphore releaseFirst;
    // The loader runs on pool threads. It holds the heart back until the test releases it, so the
    // star, although asked for second, is ready first. The semaphore is captured by reference and
    // must outlive the blocked load, which is why the test waits for the pool before it ends.
    IconsFeather::setLoader([&](const QString &name) {
        if (name == QLatin1String("heart"))
            releaseFirst.acquire();
        return kit::Image::named(name);
    });
    kit::ImageView view;
    setIcon(view, "heart");
    setIcon(view, "star");
    QElapsedTimer waited;
    waited.start();
    // The loads run in real time, which the virtual clock cannot move, so this polls until one
    // delivery is queued on the clock. The limit of ten seconds turns a load that never arrives
    // into a failed test instead of a hang.
    while (clock->pendingCount() < 1 && waited.elapsed() < 10000)
        QThread::yieldCurrentThread();
    clock->runPending();
    ASSERT_TRUE(view.image());
    EXPECT_EQ(view.image()->name(), QStringLiteral("star"));
    // Now the older request finishes late. Its result is allowed to reach the clock, and running
    // the clock must leave the star in place, because the view has since been asked for another
    // icon.
    releaseFirst.release();
    QThreadPool::globalInstance()->waitForDone();
    clock->runPending();
    ASSERT_TRUE(view.image());
    EXPECT_EQ(view.image()->name(), QStringLiteral("star"));
}

// ---------------------------------------------------------------- view model

class TaskRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
        // Nibs have to be registered before a test calls loadFromNib for a cell or header.
        registerInterfaceKitNibs();
        store = std::make_shared<CoreDataService>(nullptr, dir.path());
        context = store->persistentContainer()->viewContext();
    }
    // Makes a task with a name and a fresh id and nothing else: no list, reminder, repeat period
    // or note. Each test adds just the field it is about.
    std::shared_ptr<Task> task(const QString &name)
    {
        auto t = context->insert<Task>();
        t->setName(name);
        t->setTaskId(QUuid::createUuid());
        return t;
    }
    // The name is optional so that a test can make a list without one; the colour is fixed because
    // one test compares it.
    std::shared_ptr<List> list(std::optional<QString> name, bool showOverdue)
    {
        auto l = context->insert<List>();
        l->setName(name);
        l->setColor(QStringLiteral("p3color2"));
        l->setShowOverdueTasks(showOverdue);
        return l;
    }
    // Builds a time in June 2026 in the current calendar, which the member below sets to Berlin.
    // The result is dereferenced unchecked, so day and hour must be valid.
    foundation::Date at(int day, int hour) { return *AppCalendar::current().date(2026, 6, day, hour, 0); }

    // Members are destroyed in reverse order, so the context goes before the store, and the store
    // before the temporary folder it was given.
    ScopedCalendarSettings calendar{QStringLiteral("Europe/Berlin"), QStringLiteral("en_US")};
    // This instant is "now" for the tests: at(15, 8) lies one hour back on the same day, at(14, 9)
    // a full day back, and at(16, 9) a full day ahead.
    dispatch::ScopedVirtualClock clock{*AppCalendar("Europe/Berlin", "en_US").date(2026, 6, 15, 9, 0)};
    QTemporaryDir dir;
    std::shared_ptr<CoreDataService> store;
    objectstore::ContextPtr context;
};

TEST_F(TaskRowTest, ListNameColourAndOverdueSetting)
{
    auto inbox = task("");
    inbox->setName(std::nullopt);
    CheckCellViewModel vm(*inbox, false, true, std::nullopt);
    EXPECT_EQ(vm.title, QString());
    // A task in no list takes the inbox name, has no list colour and counts as showing overdue
    // dates.
    EXPECT_EQ(vm.listName, foundation::localized("kInbox"));
    EXPECT_FALSE(vm.listColor);
    EXPECT_TRUE(vm.showOverdue);

    auto inList = task("a");
    inList->setList(list(QStringLiteral("Work"), false));
    CheckCellViewModel listed(*inList, true, true, std::nullopt);
    EXPECT_EQ(listed.listName, QStringLiteral("Work"));
    EXPECT_EQ(listed.listColor, QStringLiteral("p3color2"));
    EXPECT_FALSE(listed.showOverdue);
    // The last argument overrides the list's own overdue setting, which is off here. With nullopt,
    // as in the check above, the list decides.
    EXPECT_TRUE(CheckCellViewModel(*inList, true, true, true).showOverdue);

    // A list that has no name of its own is shown under the inbox name as well.
    auto unnamed = task("b");
    unnamed->setList(list(std::nullopt, true));
    EXPECT_EQ(CheckCellViewModel(*unnamed, false, true, std::nullopt).listName, foundation::localized("kInbox"));
}

TEST_F(TaskRowTest, DueDatesExpiryAndHourlyTexts)
{
    auto early = task("early");
    early->setReminderDate(at(15, 8));
    CheckCellViewModel today(*early, false, true, std::nullopt);
    // Expiry goes by the day and not by the hour: 8:00 is already past at 9:00, yet a reminder of
    // the same day is not expired.
    EXPECT_FALSE(today.isExpired);
    EXPECT_EQ(today.date, displayText(at(15, 8)));
    early->setRepeatPeriod(QStringLiteral("kHourly"));
    // The time alone, in the locale's own form of hours and minutes.
    const auto hourlyToday = CheckCellViewModel(*early, false, true, std::nullopt).date;
    ASSERT_TRUE(hourlyToday);
    EXPECT_TRUE(hourlyToday->contains(QStringLiteral("8:00"))) << hourlyToday->toStdString();
    EXPECT_FALSE(hourlyToday->contains(QStringLiteral("Jun")));

    auto yesterday = task("late");
    yesterday->setReminderDate(at(14, 9));
    EXPECT_TRUE(CheckCellViewModel(*yesterday, false, true, std::nullopt).isExpired);
    // Passing false as the third argument drops the date text, but expiry is still worked out from
    // the reminder.
    CheckCellViewModel noDate(*yesterday, false, false, std::nullopt);
    EXPECT_TRUE(noDate.isExpired);
    EXPECT_FALSE(noDate.date);

    auto tomorrow = task("t");
    tomorrow->setReminderDate(at(16, 9));
    // An hourly task due on another day needs the day as well as the time, unlike the one due
    // today, whose text is the time alone.
    tomorrow->setRepeatPeriod(QStringLiteral("kHourly"));
    const auto hourly = CheckCellViewModel(*tomorrow, false, true, std::nullopt).date;
    ASSERT_TRUE(hourly);
    EXPECT_TRUE(hourly->contains(QStringLiteral("Jun 16, 2026"))) << hourly->toStdString();
    EXPECT_TRUE(hourly->contains(QStringLiteral("9:00"))) << hourly->toStdString();
}

TEST_F(TaskRowTest, RepeatNotesPriorityAndReminderFlags)
{
    auto t = task("x");
    EXPECT_FALSE(CheckCellViewModel(*t, false, true, std::nullopt).showRepeat);
    // A stored "kNever" has to act like no period at all, so the flag cannot simply ask whether a
    // period is set.
    t->setRepeatPeriod(QStringLiteral("kNever"));
    EXPECT_FALSE(CheckCellViewModel(*t, false, true, std::nullopt).showRepeat);
    t->setRepeatPeriod(QStringLiteral("kDaily"));
    EXPECT_TRUE(CheckCellViewModel(*t, false, true, std::nullopt).showRepeat);
    t->setNote(QString());
    EXPECT_FALSE(CheckCellViewModel(*t, false, true, std::nullopt).isNotesExist);
    // Any character makes a note, even a single space; the text is not trimmed before the test for
    // emptiness.
    t->setNote(QStringLiteral(" "));
    EXPECT_TRUE(CheckCellViewModel(*t, false, true, std::nullopt).isNotesExist);
    // Raw values outside the known range, 7 and -1 here, fall back to none and are not cast
    // blindly to the enum.
    for (const auto &[raw, expected] : std::vector<std::pair<int, PriorityType>>{
             {0, PriorityType::none}, {1, PriorityType::low}, {3, PriorityType::high}, {7, PriorityType::none}, {-1, PriorityType::none}}) {
        t->setPriority(qint16(raw));
        EXPECT_EQ(CheckCellViewModel(*t, false, true, std::nullopt).priority, expected) << raw;
    }
    t->setLocalNotificationDate(at(16, 9));
    EXPECT_TRUE(CheckCellViewModel(*t, false, true, std::nullopt).isLocalNotificationOn);
    // The notification date is still set at this point; being done is enough to switch the
    // indicator off.
    t->setIsDone(true);
    EXPECT_FALSE(CheckCellViewModel(*t, false, true, std::nullopt).isLocalNotificationOn);
}

// ---------------------------------------------------------------- the row

class RecordingOwner : public CheckCellOwner {
public:
    // One shared list for all callbacks, so a test sees which taps arrived and also in what order.
    QStringList calls;
    void didTapCheck(CheckCell &) override { calls << "check"; }
    void didTapCalendar(CheckCell &) override { calls << "calendar"; }
    void didTapBell(CheckCell &) override { calls << "bell"; }
    void didTapRepeat(CheckCell &) override { calls << "repeat"; }
    void didTapNotes(CheckCell &) override { calls << "notes"; }
    void didTapFlag(CheckCell &) override { calls << "flag"; }
    void didTapDelete(CheckCell &) override { calls << "delete"; }
};

// A base model whose date comes out red: open, expired and with overdue shown. Tests change single
// fields from here.
CheckCellViewModel rowModel()
{
    CheckCellViewModel vm;
    vm.title = "Buy milk";
    vm.listName = "Home";
    vm.date = "Yesterday";
    vm.isExpired = true;
    vm.showOverdue = true;
    return vm;
}

TEST_F(TaskRowTest, RedDateOnlyForAnOpenExpiredTaskWithOverdueShown)
{
    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    auto owner = std::make_shared<RecordingOwner>();
    struct Case { bool checked, expired, overdue, red; };
    // The first case is the red one, and each of the others flips a single flag: overdue off,
    // checked, not expired. All four bind the same cell, so the red left by the first must be
    // taken away again by the second.
    for (const Case c : {Case{false, true, true, true}, Case{false, true, false, false}, Case{true, true, true, false},
                         Case{false, false, true, false}}) {
        auto vm = rowModel();
        vm.isChecked = c.checked;
        vm.isExpired = c.expired;
        vm.showOverdue = c.overdue;
        CheckCellBinding{vm, owner, true}.bind(*cell);
        EXPECT_EQ(cell->dateLabel->textColor() == kit::Color::systemRed(), c.red);
        // The model says "Yesterday"; the label shows it in lower case whatever the colour.
        EXPECT_EQ(cell->dateLabel->text(), QStringLiteral("yesterday"));
    }
}

TEST_F(TaskRowTest, IndicatorIdentifiersBulletAndPriorityTints)
{
    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    auto vm = rowModel();
    vm.isNotesExist = true;
    vm.showListName = true;
    vm.priority = PriorityType::medium;
    vm.isChecked = true;
    CheckCellBinding{vm, nullptr, true}.bind(*cell);
    // The visibility is part of the identifier, so a test that sees identifiers alone can tell a
    // shown indicator from a hidden one.
    EXPECT_EQ(cell->notesIndicatorView->accessibilityIdentifier(), QStringLiteral("CheckCell.notesIndicatorView.visible"));
    EXPECT_EQ(cell->repeatIndicatorView->accessibilityIdentifier(), QStringLiteral("CheckCell.repeatIndicatorView.hidden"));
    EXPECT_EQ(cell->localNotificationIndicatorView->accessibilityIdentifier(),
              QStringLiteral("CheckCell.localNotificationIndicatorView.hidden"));
    EXPECT_FALSE(cell->bulletLabel->isHidden());
    EXPECT_TRUE(cell->checkButton->isSelected());
    // Medium priority gives orange, and the check button and the flag in the hover strip must
    // agree on it.
    EXPECT_EQ(cell->checkButton->tintColor(), kit::Color::systemOrange());
    EXPECT_EQ(cell->hoverFlagButton->tintColor(), kit::Color::systemOrange());
    // The bullet needs a date beside the list name, so it goes when the date does, although the
    // list name is still shown.
    vm.date.reset();
    CheckCellBinding{vm, nullptr, true}.bind(*cell);
    EXPECT_TRUE(cell->bulletLabel->isHidden());
    vm.showListName = false;
    CheckCellBinding{vm, nullptr, true}.bind(*cell);
    EXPECT_TRUE(cell->listNameLabel->isHidden());
}

TEST_F(TaskRowTest, HoverStripFollowsPointerAndHidesOnScrollAndResign)
{
    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    auto owner = std::make_shared<RecordingOwner>();
    auto vm = rowModel();
    vm.isChecked = true;
    vm.isNotesExist = true;
    CheckCellBinding{vm, owner, true}.bind(*cell);
    // For this checked row with a note, the strip leaves out the calendar button and keeps notes
    // and delete.
    EXPECT_TRUE(cell->hoverCalendarButton->isHidden());
    EXPECT_FALSE(cell->hoverNotesButton->isHidden());
    EXPECT_FALSE(cell->hoverDeleteButton->isHidden());
    cell->hovering(kit::GestureRecognizer::State::began);
    EXPECT_FALSE(cell->hoverStackView->isHidden());
    // Scrolling hides the strip without ending the hover, so the next pointer event, even a plain
    // "changed", brings it back.
    foundation::NotificationCenter::defaultCenter().post(NotificationName::listScrollStarted());
    EXPECT_TRUE(cell->hoverStackView->isHidden());
    cell->hovering(kit::GestureRecognizer::State::changed);
    EXPECT_FALSE(cell->hoverStackView->isHidden());
    cell->hovering(kit::GestureRecognizer::State::ended);
    EXPECT_TRUE(cell->hoverStackView->isHidden());
    // Losing the main window is stronger than scrolling: hover events are ignored until the window
    // becomes main again, and a new event is then needed to show the strip.
    foundation::NotificationCenter::defaultCenter().post(kit::NotificationNames::windowDidResignMain);
    cell->hovering(kit::GestureRecognizer::State::began);
    EXPECT_TRUE(cell->hoverStackView->isHidden());
    foundation::NotificationCenter::defaultCenter().post(kit::NotificationNames::windowDidBecomeMain);
    cell->hovering(kit::GestureRecognizer::State::began);
    EXPECT_FALSE(cell->hoverStackView->isHidden());
    cell->deleteAction();
    cell->checkAction();
    EXPECT_EQ(owner->calls, (QStringList{"delete", "check"}));
    // The cell must not keep its owner alive, and an action after the owner has gone has to return
    // quietly. Reaching the end without a crash is the check.
    owner.reset();
    cell->checkAction();  // owner gone: nothing happens
}

TEST_F(TaskRowTest, TitleIsPlainTextAndOnlyWebAndMailLinksOpen)
{
    std::unique_ptr<CheckCell> cell(kit::View::loadFromNib<CheckCell>());
    auto vm = rowModel();
    // Holds markup and a file address together. The tags must appear as typed characters, and the
    // address must not turn into a link.
    vm.title = "<b>x</b> file:///etc/passwd";
    CheckCellBinding{vm, nullptr, true}.bind(*cell);
    EXPECT_EQ(cell->titleTextView->text(), vm.title);
    EXPECT_EQ(cell->titleTextView->textEdit()->toPlainText(), vm.title);
    EXPECT_TRUE(cell->titleLinks().empty());
    EXPECT_FALSE(cell->titleTextView->isUserInteractionEnabled());
    // With no links, index 0 is out of range; the call reports false and opens nothing.
    EXPECT_FALSE(cell->openTitleLink(0));

    QList<QUrl> opened;
    // Records addresses instead of handing them to the system. The lambda refers to a local list,
    // so the opener has to be cleared before the test returns.
    kit::Application::shared().setURLOpener([&](const QUrl &url) { opened << url; return true; });
    vm.title = "see https://example.org/a, or javascript:alert(1)";
    CheckCellBinding{vm, nullptr, true}.bind(*cell);
    // One link is found: the comma after the web address is not part of it, and the script address
    // is left as text.
    ASSERT_EQ(cell->titleLinks().size(), 1u);
    EXPECT_TRUE(cell->titleTextView->isUserInteractionEnabled());
    EXPECT_TRUE(cell->openTitleLink(0));
    EXPECT_EQ(opened, (QList<QUrl>{QUrl("https://example.org/a")}));
    EXPECT_FALSE(isOpenableLink(QUrl("file:///etc/passwd")));
    EXPECT_TRUE(isOpenableLink(QUrl("mailto:me@example.org")));
    kit::Application::shared().setURLOpener(nullptr);
}

// ---------------------------------------------------------------- bars, headers, banner

class HeaderOwner : public ButtonsHeaderViewDelegate, public IllustrationViewDelegate {
public:
    // Separate counters for the three callbacks; one object serves as delegate for both the header
    // and the empty state.
    int left = 0, right = 0, button = 0;
    void didTapLeftButton() override { ++left; }
    void didTapRightButton() override { ++right; }
    void didTapButton() override { ++button; }
};

TEST_F(TaskRowTest, HeadersBannerAndEmptyState)
{
    std::unique_ptr<ButtonsHeaderView> header(kit::View::loadFromNib<ButtonsHeaderView>());
    auto owner = std::make_shared<HeaderOwner>();
    ButtonsHeaderViewBinding{{"Overdue", "Hide", "Reschedule", false}, owner}.bind(*header);
    EXPECT_EQ(header->titleLabel->textColor(), kit::Color::systemRed());
    EXPECT_FALSE(header->bulletLabel->isHidden());
    header->buttonLeft->sendActions(kit::ControlEvent::touchUpInside);
    header->buttonRight->sendActions(kit::ControlEvent::touchUpInside);
    EXPECT_EQ(owner->left + owner->right, 2);
    // Binds the same header again: empty titles hide the buttons, and the red of the first binding
    // must give way to the normal text colour.
    ButtonsHeaderViewBinding{{"Today", "", "", true}, nullptr}.bind(*header);
    EXPECT_TRUE(header->buttonLeft->isHidden());
    EXPECT_EQ(header->titleLabel->textColor(), *kit::Color::named("textColor"));
    header->buttonLeftAction();  // no owner: nothing

    std::unique_ptr<UndoView> undo(kit::View::loadFromNib<UndoView>());
    // Nothing is bound or configured here; the banner has its localized texts as soon as it is
    // loaded.
    EXPECT_EQ(undo->cancelViewTitleLabel->text(), foundation::localized("kCompleted"));
    EXPECT_EQ(undo->cancelViewButton->title(), foundation::localized("kUndo"));

    std::unique_ptr<IllustrationView> empty(kit::View::loadFromNib<IllustrationView>());
    // An unknown picture name leaves the image view empty, and nullopt as the button title hides
    // the button.
    empty->configure("no-such-image", "Title", "Sub", std::nullopt, owner);
    EXPECT_TRUE(empty->button->isHidden());
    EXPECT_TRUE(empty->emptyView->isHidden());
    EXPECT_FALSE(empty->imageView->image());
    empty->configure("illustrationNoTasks", "Title", "Sub", QStringLiteral("Show"), owner);
    EXPECT_FALSE(empty->button->isHidden());
    empty->buttonAction();
    EXPECT_EQ(owner->button, 1);
    // As with the row, the view must not keep its delegate alive, and a press after that has no
    // effect.
    owner.reset();
    empty->buttonAction();

    std::unique_ptr<ListHeaderView> list(kit::View::loadFromNib<ListHeaderView>());
    // Empty settings fall back to the tag icon in grey, already in place when configure returns.
    list->configure({});
    ASSERT_TRUE(list->imageView->image());
    EXPECT_EQ(list->imageView->image()->name(), QStringLiteral("tag"));
    EXPECT_EQ(list->imageView->tintColor(), kit::Color::systemGray());

    // Set before the bar is loaded, since the separator is one device pixel high: 1 / 2.0 gives
    // 0.5 points.
    kit::ScopedScreenMetrics scale2({2.0, QRectF(0, 0, 1440, 900)});
    std::unique_ptr<NavigationBarView> bar(kit::View::loadFromNib<NavigationBarView>());
    EXPECT_DOUBLE_EQ(bar->separatorViewHeightConstraint->constant(), 0.5);
    EXPECT_TRUE(bar->leftButton->isHidden());
}

}  // namespace
