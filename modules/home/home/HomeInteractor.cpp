/*
 * Gathers what home shows and hands it to the presenter. loadData() reads the layout, the counts
 * and the looks of Today and Inbox, starts creating any missing settings without waiting, and
 * presents at once, with defaults where settings are missing. Two atomic flags, shared with the
 * completion callback, keep a second creation from starting while one is running.
 */
#include "modules/home/home/HomeInteractor.h"

#include "modules/home/home/HomeCountText.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/Strings.h"
#include "store/dates/AppCalendar.h"

namespace {
const QString defaultColor = QStringLiteral("p1color3");
}

HomeInteractor::HomeInteractor(std::shared_ptr<IHomeState> state, std::shared_ptr<IHomePresenter> presenter,
                               std::shared_ptr<IListService> listService,
                               std::shared_ptr<IListSettingsService> listSettingsService,
                               std::shared_ptr<ITasksService> tasksService,
                               std::shared_ptr<IStateRestorationService> stateRestorationService,
                               std::shared_ptr<IHomeTrackingService> trackingService,
                               std::shared_ptr<IUserService> userService)
    : state(std::move(state)), presenter(std::move(presenter)), listService(std::move(listService)),
      listSettingsService(std::move(listSettingsService)), tasksService(std::move(tasksService)),
      stateRestorationService(std::move(stateRestorationService)), trackingService(std::move(trackingService)),
      userService(std::move(userService))
{
}

void HomeInteractor::trackScreenShown(const QString &screenClass)
{
    trackingService->trackScreenShown(screenClass);
    trackingService->trackSelectedHomeViewType(rawValue(userService->homeViewType()));
}

std::int64_t HomeInteractor::count(bool today)
{
    // A count the service does not give becomes 0, which homeCountText() turns into no text.
    return (today ? tasksService->openTodayTasksCount() : tasksService->openInboxTasksCount()).value_or(0);
}

void HomeInteractor::createMissingSettings(const std::vector<IListSettingsService::MissingSettings> &missing)
{
    std::vector<IListSettingsService::MissingSettings> wanted;
    std::vector<std::shared_ptr<std::atomic_bool>> flags;
    for (const auto &view : missing) {
        const auto flag = view.type == ListSettingsType::today ? creatingToday_ : creatingInbox_;
        // exchange() sets the flag and returns its old value in one step, so when two loads meet
        // here only one reads false and goes on to create the record.
        if (flag->exchange(true))
            continue;
        wanted.push_back(view);
        flags.push_back(flag);
    }
    // Nothing is left when no record was missing, or when each missing one is already being
    // created.
    if (wanted.empty())
        return;
    // The callback holds copies of the shared flag pointers and not `this`, so it can run after
    // the interactor is gone. Clearing the flags lets a later load try again if a record is still
    // missing.
    listSettingsService->createMissingSettings(wanted, defaultColor, [flags] {
        for (const auto &flag : flags)
            flag->store(false);
    });
}

HomeInteractor::Look HomeInteractor::builtInLook(ListSettingsType type, const QString &defaultIcon,
                                                 std::vector<IListSettingsService::MissingSettings> &missing)
{
    if (const auto settings = listSettingsService->getCommonListSettings(std::nullopt, type))
        return {settings->color, settings->icon};
    missing.push_back({type, defaultIcon});
    return {defaultColor, defaultIcon};
}

void HomeInteractor::loadData()
{
    HomeDTO::LoadData::Response response;
    // Read first because both count texts depend on it: 5 open tasks give a bare 5 in rows and the
    // text with its plural in the grid.
    response.homeViewType = userService->homeViewType();
    response.todayTasksTitle = homeCountText(count(true), response.homeViewType);
    // Both missing records are made in one save: the screen then loads once more, not twice.
    std::vector<IListSettingsService::MissingSettings> missing;
    const Look today = builtInLook(ListSettingsType::today, QStringLiteral("bookmark"), missing);
    response.inboxTasksTitle = homeCountText(count(false), response.homeViewType);
    const Look inbox = builtInLook(ListSettingsType::inbox, QStringLiteral("inbox"), missing);
    // Has to follow both builtInLook() calls, which fill `missing`.
    createMissingSettings(missing);
    response.todayName = foundation::localized(QStringLiteral("kToday"));
    response.todayColor = today.color;
    response.todayIcon = today.icon;
    response.inboxName = foundation::localized(QStringLiteral("kInbox"));
    response.inboxColor = inbox.color;
    response.inboxIcon = inbox.icon;
    response.userStateSettings = state->userStateSettings();
    presenter->presentLoadData(response);
}

void HomeInteractor::loadDate()
{
    // Taken once, so the date and the weekday cannot fall on different days around midnight.
    const auto now = dispatch::now();
    const AppCalendar &calendar = AppCalendar::current();
    const QString date = calendar.formatTemplate(now, dateTemplate());
    const QString weekday = calendar.formatTemplate(now, weekdayTemplate());
    presenter->presentDate(weekday, date);
}

void HomeInteractor::openCalendar()
{
    trackingService->trackOpenCalendar();
    presenter->openCalendar();
}

void HomeInteractor::clearRestoredState()
{
    stateRestorationService->clearRestorationState();
}

void HomeInteractor::reorderLists(const std::vector<std::shared_ptr<List>> &lists)
{
    listService->reorderLists(lists);
}
