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
    return (today ? tasksService->openTodayTasksCount() : tasksService->openInboxTasksCount()).value_or(0);
}

void HomeInteractor::createMissingSettings(ListSettingsType type, const QString &icon)
{
    const auto flag = type == ListSettingsType::today ? creatingToday_ : creatingInbox_;
    if (flag->exchange(true))
        return;
    listSettingsService->createMissingSettings(type, defaultColor, icon, [flag] { flag->store(false); });
}

HomeInteractor::Look HomeInteractor::builtInLook(ListSettingsType type, const QString &defaultIcon)
{
    if (const auto settings = listSettingsService->getCommonListSettings(std::nullopt, type))
        return {settings->color, settings->icon};
    createMissingSettings(type, defaultIcon);
    return {defaultColor, defaultIcon};
}

void HomeInteractor::loadData()
{
    HomeDTO::LoadData::Response response;
    response.homeViewType = userService->homeViewType();
    response.todayTasksTitle = homeCountText(count(true), response.homeViewType);
    const Look today = builtInLook(ListSettingsType::today, QStringLiteral("bookmark"));
    response.inboxTasksTitle = homeCountText(count(false), response.homeViewType);
    const Look inbox = builtInLook(ListSettingsType::inbox, QStringLiteral("inbox"));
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
