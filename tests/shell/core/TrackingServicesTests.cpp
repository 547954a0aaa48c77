/*
 * Calls the tracking services and compares what reaches the analytics clients, as lines of client,
 * event name and parameters in sending order. Most events go to the usage client and then to the
 * product client; date selections, user counters and the cohort date go to the product client
 * alone. The services come from one composition root, and the base fixture provides the sink that
 * collects the lines. Tests that depend on dates fix both the clock and the time zone, because day
 * boundaries decide their results.
 */
#include "TrackingTestSupport.h"

#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "shell/core/CompositionRoot.h"
#include "shell/core/tracking/AmplitudeTrackingService.h"
#include "shell/core/tracking/FirebaseTrackingService.h"
#include "shell/core/tracking/TasksTrackingService.h"
#include "shell/core/tracking/TrackingSinks.h"

#include <QDateTime>
#include <QTimeZone>
#include "store/dates/AppCalendar.h"

#include <functional>

namespace {

// The user's time zone for the life of the object.
class ScopedIcuTimeZone {
public:
    explicit ScopedIcuTimeZone(const char *id) : settings_(QString::fromLatin1(id), QStringLiteral("en_US")) {}

private:
    // Holding the settings as a member ties them to this object's scope, so they end with the test
    // that declared it.
    ScopedCalendarSettings settings_;
};

// The text needs its trailing Z: without an offset Qt would read it as local time, and the result
// would depend on the machine.
foundation::Date at(const char *isoUtc) { return foundation::Date::fromQDateTime(QDateTime::fromString(QString::fromLatin1(isoUtc), Qt::ISODate)); }

class Tracking : public TrackingTest {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so its part of the fixture surrounds the
        // work done here. The stored cohort date is removed on both sides because it lives in
        // defaults shared by all tests.
        TrackingTest::SetUp();
        foundation::UserDefaults::standard().removeObject(QStringLiteral("cohort_date"));
    }
    void TearDown() override
    {
        foundation::UserDefaults::standard().removeObject(QStringLiteral("cohort_date"));
        TrackingTest::TearDown();
    }
    CompositionRoot root;
};

TEST_F(Tracking, CompleteTaskWithAndWithoutTheTask)
{
    const auto tasks = root.tasksTrackingService();
    // Parameters come out in alphabetical order because QVariantMap sorts its keys, so the
    // expected text does not depend on the order used here.
    tasks->trackCompleteTask(QVariantMap{{"date", true}, {"date_value", "Today"}, {"note", false}, {"priority", true}});
    // Without a map the event is sent by name alone, yet the completed counter still rises by one.
    tasks->trackCompleteTask(std::nullopt);
    EXPECT_EQ(sent(), (QStringList{
                          R"(usage Complete_Task {"date":true,"date_value":"Today","note":false,"priority":true})",
                          R"(product Complete_Task {"date":true,"date_value":"Today","note":false,"priority":true})",
                          "product identify add completed tasks count 1",
                          "usage Complete_Task",
                          "product Complete_Task",
                          "product identify add completed tasks count 1",
                      }));
}

TEST_F(Tracking, ScreenShownNaming)
{
    // Spaces become underscores and a suffix is added. "HomeViewSelection" has no spaces, so it
    // passes through as one word.
    EXPECT_EQ(TrackingSinks::screenShownEventName("List Settings"), "List_Settings_Screen_Shown");
    EXPECT_EQ(TrackingSinks::screenShownEventName("Local Notifications Preview"), "Local_Notifications_Preview_Screen_Shown");
    EXPECT_EQ(TrackingSinks::screenShownEventName("HomeViewSelection"), "HomeViewSelection_Screen_Shown");

    // The usage client gets one general event with the screen's class and name as parameters,
    // while the product client gets the name built into the event and no parameters.
    root.localNotificationsPreviewTrackingService()->trackScreenShown("LocalNotificationsPreviewViewController");
    // This service covers several list screens, so the caller passes the screen name as well as
    // the class.
    root.listTrackingService()->trackScreenShown("Today List", "TodayListViewController");
    EXPECT_EQ(sent(), (QStringList{
                          R"(usage screen_view {"screen_class":"LocalNotificationsPreviewViewController","screen_name":"Local Notifications Preview"})",
                          "product Local_Notifications_Preview_Screen_Shown",
                          R"(usage screen_view {"screen_class":"TodayListViewController","screen_name":"Today List"})",
                          "product Today_List_Screen_Shown",
                      }));
}

TEST_F(Tracking, EveryModuleNamesItsScreen)
{
    // Pairs a call with the product event it must cause. The calls are wrapped in functions so
    // that each runs inside the loop, after the sink has been emptied. The class name "C" is a
    // filler, as only event names are compared.
    const std::vector<std::pair<std::function<void()>, QString>> screens{
        {[&] { root.acknowledgmentsTrackingService()->trackScreenShown("C"); }, "Acknowledgments_Screen_Shown"},
        {[&] { root.appearanceTrackingService()->trackScreenShown("C"); }, "Appearance_Screen_Shown"},
        {[&] { root.calendarTrackingService()->trackScreenShown("C"); }, "Calendar_Screen_Shown"},
        {[&] { root.calendarPreviewTrackingService()->trackScreenShown("C"); }, "Calendar_Preview_Screen_Shown"},
        {[&] { root.colorsTrackingService()->trackScreenShown("C"); }, "Colors_Screen_Shown"},
        {[&] { root.homeTrackingService()->trackScreenShown("C"); }, "Home_Screen_Shown"},
        {[&] { root.homeViewSelectionTrackingService()->trackScreenShown("C"); }, "HomeViewSelection_Screen_Shown"},
        {[&] { root.iconsTrackingService()->trackScreenShown("C"); }, "Icons_Screen_Shown"},
        {[&] { root.listTrackingService()->trackScreenShown("Inbox List", "C"); }, "Inbox_List_Screen_Shown"},
        {[&] { root.listTrackingService()->trackScreenShown("List", "C"); }, "List_Screen_Shown"},
        {[&] { root.listPreviewTrackingService()->trackScreenShown("C"); }, "List_Preview_Screen_Shown"},
        {[&] { root.listSettingsTrackingService()->trackScreenShown("C"); }, "List_Settings_Screen_Shown"},
        {[&] { root.localNotificationsPreviewTrackingService()->trackScreenShown("C"); }, "Local_Notifications_Preview_Screen_Shown"},
        {[&] { root.newListTrackingService()->trackScreenShown("C"); }, "New_List_Screen_Shown"},
        {[&] { root.newTaskTrackingService()->trackScreenShown("C"); }, "New_Task_Screen_Shown"},
        {[&] { root.notesTrackingService()->trackScreenShown("C"); }, "Notes_Screen_Shown"},
        {[&] { root.priorityPreviewTrackingService()->trackScreenShown("C"); }, "Priority_Preview_Screen_Shown"},
        {[&] { root.repeatPreviewTrackingService()->trackScreenShown("C"); }, "Repeat_Preview_Screen_Shown"},
        {[&] { root.searchTrackingService()->trackScreenShown("C"); }, "Search_Screen_Shown"},
        {[&] { root.settingsTrackingService()->trackScreenShown("C"); }, "Settings_Screen_Shown"},
        {[&] { root.sortTrackingService()->trackScreenShown("C"); }, "Sort_Screen_Shown"},
        {[&] { root.listTrackingService()->trackScreenShown("Today List", "C"); }, "Today_List_Screen_Shown"},
    };
    for (const auto &[track, product] : screens) {
        sink->clear();
        track();
        // The usage event is named alike for every screen, so the product name serves as the label
        // that tells which call failed.
        EXPECT_EQ(sink->eventNames(analytics::Client::usage), QStringList{"screen_view"}) << product.toStdString();
        EXPECT_EQ(sink->eventNames(analytics::Client::product), QStringList{product});
    }
}

TEST_F(Tracking, ModuleEvents)
{
    root.appearanceTrackingService()->trackTheme("Dark");
    root.homeTrackingService()->trackSelectedHomeViewType("grid");
    root.homeTrackingService()->trackOpenCalendar();
    root.homeViewSelectionTrackingService()->trackSelectViewType("row");
    const auto listSettings = root.listSettingsTrackingService();
    listSettings->trackColor();
    listSettings->trackIcon();
    listSettings->trackMore(QStringLiteral("icons"));
    // A missing type still sends an empty parameter map, seen as "More_Click {}", unlike
    // "Color_Click", which has no map at all.
    listSettings->trackMore(std::nullopt);
    listSettings->trackToggleCompletedTasks();
    listSettings->trackToggleOverdueTasks();
    listSettings->trackRemoveList();
    root.sortTrackingService()->trackSortType("dueDate");
    // Each entry is expected twice in a row, first for usage and then for product, so the loop
    // below doubles the twelve lines. The theme is part of the event name, while view types and
    // the sort type travel as parameters.
    const QStringList both{"Theme_Dark_Click", R"(Selected_Home_View_Type {"homeViewType":"grid"})", "Open_Calendar_Click",
                           R"(Select_Home_View_Type {"homeViewType":"row"})", "Color_Click", "Icon_Click",
                           R"(More_Click {"type":"icons"})", "More_Click {}", "Toggle_Completed_Tasks_Click",
                           "Toggle_Overdue_Tasks_Click", "Remove_List_Click", R"(Sort_Type_Click {"sortType":"dueDate"})"};
    QStringList expected;
    for (const auto &e : both)
        expected << "usage " + e << "product " + e;
    EXPECT_EQ(sent(), expected);
}

TEST_F(Tracking, ListEditorAndSettingsEvents)
{
    const auto list = root.listTrackingService();
    list->trackCalendarPreviewSwipeAction();
    list->trackLocalNotificationsPreviewSwipeAction();
    list->trackRepeatPeriodPreviewSwipeAction();
    list->trackNotesSwipeAction();
    list->trackRemoveTaskSwipeAction();
    const auto editor = root.newTaskTrackingService();
    editor->trackCalendarPreview();
    editor->trackLocalNotificationsPreview();
    editor->trackRepeatPeriodPreview();
    editor->trackNotes();
    editor->trackPriorityPreview();
    editor->trackListPreview();
    const auto settings = root.settingsTrackingService();
    settings->trackAppearance();
    settings->trackContactSupport();
    settings->trackSurvey();
    settings->trackRate();
    settings->trackShare();
    settings->trackAbout();
    settings->trackTranslate();
    settings->trackAcknowledgments();
    // Results 0 to 3 give cancelled, saved, sent and failed, in that order. The values 4 and -1
    // lie outside that range and must send nothing, which is why the expected names end with
    // "failed".
    for (int result : {0, 1, 2, 3, 4, -1})
        settings->trackMailResult(result);
    const QStringList names{"Calendar_Preview_Swipe_Action_Click", "Local_Notifications_Preview_Swipe_Action_Click",
                            "Repeat_Period_Preview_Swipe_Action_Click", "Notes_Swipe_Action_Click", "Remove_Task_Swipe_Action_Click",
                            "Calendar_Preview_Click", "Local_Notifications_Preview_Click", "Repeat_Period_Preview_Click", "Notes_Click",
                            "Priority_Preview_Click", "List_Preview_Click", "Appearance_Click", "Contact_Support_Click", "Survey_Click",
                            "Rate_Click", "Share_Click", "About_Click", "Translate_Click", "Acknowledgments_Click",
                            "Settings mail cancelled", "Settings mail saved", "Settings mail sent", "Settings mail failed"};
    QStringList expected;
    // The names stand in the order of the calls above, so a call added there needs its name at the
    // same position.
    for (const auto &n : names)
        expected << "usage " + n << "product " + n;
    EXPECT_EQ(sent(), expected) << "button events carry no parameters";
}

TEST_F(Tracking, CountersAndProductOnlyEvents)
{
    // The source is merged into the task's own parameters under "source", and the counter update
    // follows the two events.
    root.newTaskTrackingService()->trackCreateTask("deeplink", QVariantMap{{"date", false}, {"repeat", true}});
    root.newListTrackingService()->trackCreateList();
    ScopedIcuTimeZone zone("Europe/Berlin");
    dispatch::ScopedVirtualClock clock(at("2026-12-14T22:30:00Z"));   // 23:30 in Berlin
    // 00:30 on 13 December in Berlin, where the clock shows the 14th, so the result is -1.
    // Counting days in UTC would give -2.
    root.calendarTrackingService()->trackSelectDate(at("2026-12-12T23:30:00Z"));
    // Only one hour after the clock's time, but already 00:30 on the 15th in Berlin. Calendar days
    // are counted, not spans of 24 hours, so the result is 1.
    root.calendarPreviewTrackingService()->trackSelectDate(at("2026-12-14T23:30:00Z"));
    EXPECT_EQ(sent(), (QStringList{
                          R"(usage Create_Task {"date":false,"repeat":true,"source":"deeplink"})",
                          R"(product Create_Task {"date":false,"repeat":true,"source":"deeplink"})",
                          "product identify add created tasks count 1",
                          "usage Create_List",
                          "product Create_List",
                          "product identify add created lists count 1",
                          R"(product Calendar_Select_Date_Click {"days_from_today":-1})",
                          R"(product Calendar_Preview_Select_Date_Click {"days_from_today":1})",
                      }));
}

TEST_F(Tracking, CohortDateIsSentAndStoredOnce)
{
    dispatch::ScopedVirtualClock clock(at("2026-12-14T10:00:00Z"));
    ScopedIcuTimeZone zone("Europe/Berlin");
    AmplitudeTrackingService amplitude;
    amplitude.setCohortDate();
    EXPECT_EQ(foundation::UserDefaults::standard().string("cohort_date"), QStringLiteral("20261214"));
    // Moves the clock three days on, to 17 December. If the second call ignored the stored value,
    // it would send and store 20261217.
    clock->advance(86400 * 3);
    amplitude.setCohortDate();
    EXPECT_EQ(sent(), QStringList{"product identify set cohort date 20261214"}) << "a later launch sends nothing";
    EXPECT_EQ(foundation::UserDefaults::standard().string("cohort_date"), QStringLiteral("20261214"));
}

TEST_F(Tracking, ACohortDateOfAnyTypeCountsAsPresent)
{
    // A number where a string is normally kept. The check is for presence, not type, so nothing is
    // sent and the 12 is not overwritten.
    foundation::UserDefaults::standard().set(QStringLiteral("cohort_date"), 12);
    AmplitudeTrackingService().setCohortDate();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(foundation::UserDefaults::standard().integer("cohort_date"), 12);
}

// Needs no fixture, since the text is computed from the date and the zone without touching the
// sink or the defaults.
TEST(CohortDate, CalendarYearInTheLocalZone)
{
    ScopedIcuTimeZone zone("Pacific/Auckland");
    struct Case {
        const char *utc;
        const char *expected;
    };
    // Auckland is 13 hours ahead of UTC on these dates. "2026-12-30T12:00:00Z" is therefore 01:00
    // on the 31st, and "2026-12-31T11:30:00Z" is 00:30 on 1 January, which changes the year as
    // well as the day.
    const std::vector<Case> cases{
        {"2026-12-14T00:00:00Z", "20261214"},
        {"2026-12-30T12:00:00Z", "20261231"},   // a week-based year would already say 2027
        {"2026-12-31T11:30:00Z", "20270101"},   // past local midnight in Auckland
        {"2027-01-01T09:00:00Z", "20270101"},
        {"2021-01-01T00:00:00Z", "20210101"},   // a week-based year would still say 2020
    };
    for (const auto &c : cases)
        EXPECT_EQ(AmplitudeTrackingService::cohortDateText(at(c.utc)), QString::fromLatin1(c.expected)) << c.utc;
}

TEST_F(Tracking, UsageClientSettings)
{
    // The path names a file that does not exist. The client must still end up configured, with
    // default options, rather than be left without any.
    FirebaseTrackingService::configure(QStringLiteral(QUILLORY_TEST_DATA "/missing.json"));
    // Asserted first because the next line dereferences the options.
    ASSERT_TRUE(analytics::UsageAnalyticsClient::instance().options());
    EXPECT_EQ(*analytics::UsageAnalyticsClient::instance().options(), analytics::UsageAnalyticsOptions{});
    EXPECT_TRUE(FirebaseTrackingService::configurationPath().isEmpty()) << "the program ships no settings file";
    // With an empty path the form without arguments must arrive at the same defaults as the
    // missing file did.
    FirebaseTrackingService().configure();
    EXPECT_EQ(*analytics::UsageAnalyticsClient::instance().options(), analytics::UsageAnalyticsOptions{});
}

}  // namespace
