// The whole program on a store that cannot write: a tick, an undo, a picker value and a
// drag each end with what the file holds on the screen and one alert that says what failed; once
// the file can be written again the next change is saved, and a restart shows what was shown.

#include "ProgramTest.h"

#include "modules/editor/priorityPreview/PriorityPreviewViewController.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/views/Color.h"
#include "platform/objectstore/PersistentStore.h"
#include "shell/core/DI.h"
#include "store/services/NotificationNames.h"
#include "support/StoreFaults.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/taskrow/TitleTextView.h"
#include "ui/views/UndoView.h"

#include <tuple>

namespace programtests {
namespace {

using testsupport::FaultWay;
using testsupport::StoreFault;

enum class Action { tick, undo, priority, reorder };

struct ActionCase {
    const char *name;
    Action action;
};

const ActionCase actionCases[] = {
    {"Tick", Action::tick}, {"Undo", Action::undo}, {"PriorityFromTheRow", Action::priority}, {"Reorder", Action::reorder}};

using Param = std::tuple<ActionCase, StoreFault, FaultWay>;

class UnsavedChangeScenario : public ProgramTest, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Before the store opens: a small disk is mounted where it lives, or the file layer put in.
        fault_ = std::make_unique<testsupport::StoreFaultMaker>(std::get<1>(GetParam()), std::get<2>(GetParam()), dir_.path(),
                                                                QString::fromLatin1(CoreDataService::storeFileName));
        if (!fault_->available())
            GTEST_SKIP() << fault_->whyNot().toStdString();
        milk_ = addTask({.name = "Milk", .due = local(2026, 6, 15, 10, 0), .order = local(2026, 6, 15, 7, 0)});
        bread_ = addTask({.name = "Bread", .due = local(2026, 6, 15, 11, 0), .order = local(2026, 6, 15, 7, 1)});
        told_ = foundation::NotificationCenter::defaultCenter().addObserver(
            NotificationName::storeProblemReported(), [this](const foundation::Notification &) { ++told; });
    }
    void TearDown() override
    {
        told_.reset();
        if (fault_)
            fault_->stop();
        ProgramTest::TearDown();
        objectstore::PersistentStore::waitForBackgroundChecks();
        fault_.reset();
    }

    std::shared_ptr<TodayListViewController> today() const { return std::dynamic_pointer_cast<TodayListViewController>(detail()); }
    kit::TableView &table() const { return *today()->tableView(); }

    // What Today shows of each row, section by section: title, done or open, due time, priority.
    QStringList shown() const
    {
        QStringList out;
        auto &t = table();
        for (int section = 0; section < t.numberOfSections(); ++section) {
            for (int row = 0; row < t.numberOfRowsInSection(section); ++row) {
                CheckCell *cell = rowCell(t, section, row);
                if (!cell) {
                    out << QStringLiteral("%1: <other>").arg(section);
                    continue;
                }
                const kit::Color tint = cell->checkButton->tintColor();
                const QString priority = tint == kit::Color::systemRed()      ? QStringLiteral("high")
                                         : tint == kit::Color::systemOrange() ? QStringLiteral("medium")
                                         : tint == kit::Color::systemBlue()   ? QStringLiteral("low")
                                                                              : QString();
                out << QStringLiteral("%1: %2 %3 %4 %5")
                           .arg(section)
                           .arg(cell->titleTextView->text(),
                                cell->checkButton->isSelected() ? QStringLiteral("done") : QStringLiteral("open"),
                                !cell->dateLabel()->isHidden() ? cell->dateLabel()->text() : QString(), priority);
            }
        }
        return out;
    }
    bool bannerShown() const { return !today()->undoViewContainer()->isHidden() && today()->undoViewContainer()->alpha() > 0; }
    int row(int section, const QString &title) const { return int(rowTitles(table(), section).indexOf(title)); }

    std::vector<std::shared_ptr<kit::AlertController>> alerts() const
    {
        std::vector<std::shared_ptr<kit::AlertController>> out;
        for (const auto &screen : allScreens())
            if (auto alert = std::dynamic_pointer_cast<kit::AlertController>(screen))
                out.push_back(alert);
        return out;
    }
    void answerAlerts()
    {
        for (const auto &alert : alerts())
            alert->triggerAction(alert->actions().size() - 1);
        settle();
    }
    QString faultWords() const
    {
        if (std::get<1>(GetParam()) == StoreFault::fullDisk)
            return QStringLiteral("The disk is full");
        return std::get<2>(GetParam()) == FaultWay::real ? QStringLiteral("has become read-only")
                                                          : QStringLiteral("cannot be written (disk I/O error)");
    }

    void tickRow(int section, const QString &title)
    {
        const int at = row(section, title);
        ASSERT_GE(at, 0) << title.toStdString() << " in section " << section;
        tick(table(), section, at);
        advance(0.5);
    }
    // The row's flag button opens the priority sheet; "high" is chosen there.
    void choosePriority(const QString &title)
    {
        const int at = row(1, title);
        ASSERT_GE(at, 0);
        CheckCell *cell = rowCell(table(), 1, at);
        ASSERT_NE(cell, nullptr);
        cell->makeHoverStrip();
        click(cell->hoverFlagButton);
        const auto sheet = find<PriorityPreviewViewController>();
        ASSERT_NE(sheet, nullptr);
        int high = -1;
        for (std::size_t i = 0; i < sheet->viewModels.size(); ++i)
            if (sheet->viewModels[i].iconTintColor == kit::Color::systemRed())
                high = int(i);
        ASSERT_GE(high, 0);
        sheet->didSelectRowAt(*sheet->tableView, kit::IndexPath::forRow(high, 0));
        advance(0.5);
        ASSERT_EQ(find<PriorityPreviewViewController>(), nullptr) << "the sheet closes";
    }
    // The first open row dragged below the second, as the mouse drags it.
    void dragFirstDown()
    {
        auto &t = table();
        t.layoutIfNeeded();
        ASSERT_TRUE(t.beginDrag(kit::IndexPath::forRow(0, 1)));
        const QRectF second = t.rectForRow(kit::IndexPath::forRow(1, 1));
        t.dragTo(QPointF(second.center().x(), second.bottom() - 2));
        ASSERT_EQ(t.dragDestination(), kit::IndexPath::forRow(1, 1));
        ASSERT_TRUE(t.endDrag());
        settle();
    }

    // What the user does; `again` is the next try once the store can write (an undo that failed
    // left no banner: the done row's check is what is left to take the tick back).
    void act(Action action, bool again)
    {
        switch (action) {
        case Action::tick:
            tickRow(1, QStringLiteral("Milk"));
            break;
        case Action::undo:
            if (again) {
                tickRow(2, QStringLiteral("Milk"));
                break;
            }
            ASSERT_TRUE(bannerShown());
            today()->undoView()->cancelViewButton->sendActions(kit::ControlEvent::touchUpInside);
            advance(0.5);
            break;
        case Action::priority:
            choosePriority(QStringLiteral("Bread"));
            break;
        case Action::reorder:
            dragFirstDown();
            break;
        }
    }

    // The program quits and starts again on the same files: new services, a new window.
    void restart()
    {
        settle();
        for (const auto &scene : std::vector<kit::ScenePtr>(kit::Application::shared().connectedScenes()))
            if (auto d = scene->delegate(); d && d->window)
                d->window->hide();
        kit::Application::shared().reset();
        UnsavedEditsGate::shared().reset();
        app_.reset();
        objectstore::PersistentStore::waitForBackgroundChecks();
        root_.container = std::make_shared<DI>();
        const QString path = dir_.path();
        root_.container->singleton<std::shared_ptr<CoreDataService>>(QStringLiteral("localStorage"), [this, path] {
            return std::make_shared<CoreDataService>(root_.localNotificationsService(), path);
        });
        launch();
    }

    std::unique_ptr<testsupport::StoreFaultMaker> fault_;
    QUuid milk_, bread_;
    int told = 0;
    foundation::NotificationCenter::Token told_;
};

TEST_P(UnsavedChangeScenario, EndsWithTheStoredStateShownAndOneAlert)
{
    const Action action = std::get<0>(GetParam()).action;
    launch();
    ASSERT_NE(today(), nullptr);
    ASSERT_EQ(rowTitles(table(), 1), (QStringList{"Milk", "Bread"}));
    if (action == Action::undo) {
        tickRow(1, QStringLiteral("Milk"));
        ASSERT_TRUE(readTask(milk_)->isDone);
    }
    const QStringList stored = shown();
    const int toldBefore = told;

    fault_->start();
    act(action, false);
    EXPECT_EQ(shown(), stored) << "what the file holds is shown again";
    if (action == Action::tick || action == Action::undo)
        EXPECT_FALSE(bannerShown()) << "no \"Task completed / Undo\" banner for a completion that is not stored";
    const auto shownAlerts = alerts();
    ASSERT_EQ(shownAlerts.size(), 1u) << "one alert";
    EXPECT_EQ(shownAlerts.front()->alertTitle(), foundation::localized(QStringLiteral("kStoreProblemTitle")));
    EXPECT_TRUE(shownAlerts.front()->message().contains(faultWords())) << shownAlerts.front()->message().toStdString();
    EXPECT_EQ(told - toldBefore, 1);
    answerAlerts();

    // More changes while the file still cannot be written: shown as stored, and not told again.
    tickRow(1, QStringLiteral("Bread"));
    EXPECT_EQ(shown(), stored);
    EXPECT_TRUE(alerts().empty()) << "at most once until a save goes through";
    EXPECT_EQ(told - toldBefore, 1);

    // It can be written again: the next change is saved and shown.
    fault_->stop();
    act(action, true);
    const QStringList saved = shown();
    EXPECT_NE(saved, stored);
    EXPECT_TRUE(alerts().empty());
    switch (action) {
    case Action::tick:
        EXPECT_TRUE(readTask(milk_)->isDone);
        break;
    case Action::undo:
        EXPECT_FALSE(readTask(milk_)->isDone);
        break;
    case Action::priority:
        EXPECT_EQ(readTask(bread_)->priority, rawValue(PriorityType::high));
        break;
    case Action::reorder:
        EXPECT_EQ(rowTitles(table(), 1), (QStringList{"Bread", "Milk"}));
        break;
    }

    // A restart shows exactly what was shown.
    restart();
    ASSERT_NE(today(), nullptr);
    EXPECT_EQ(shown(), saved);
    EXPECT_TRUE(alerts().empty());
}

std::string caseName(const ::testing::TestParamInfo<Param> &info)
{
    const auto &[c, fault, way] = info.param;
    const char *faultName = fault == StoreFault::fullDisk          ? "_FullDisk"
                            : fault == StoreFault::immutableFolder ? "_ImmutableHome"
                                                                   : "_ReadOnlyFile";
    return std::string(c.name) + faultName + (way == FaultWay::real ? "_Real" : "_FileLayer");
}

INSTANTIATE_TEST_SUITE_P(WhileTheStoreCannotWrite, UnsavedChangeScenario,
                         ::testing::Combine(::testing::ValuesIn(actionCases),
                                            ::testing::Values(StoreFault::readOnlyFile, StoreFault::fullDisk),
                                            ::testing::Values(FaultWay::real, FaultWay::fileLayer)),
                         caseName);
// The whole home, log index included, as `chattr -R +i` leaves it: only the kernel makes that.
INSTANTIATE_TEST_SUITE_P(WhileTheHomeIsImmutable, UnsavedChangeScenario,
                         ::testing::Combine(::testing::ValuesIn(actionCases), ::testing::Values(StoreFault::immutableFolder),
                                            ::testing::Values(FaultWay::real)),
                         caseName);

}  // namespace
}  // namespace programtests
