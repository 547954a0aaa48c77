/*
 * Turns the interactor's results into what the screen displays: loose load values become cell
 * models and the weekday becomes upper case. The view is held weakly, so each call locks it first
 * and does nothing once the screen is gone.
 */
#include "modules/home/home/HomePresenter.h"

#include "platform/foundation/Strings.h"

void HomePresenter::presentLoadData(const HomeDTO::LoadData::Response &response)
{
    const auto screen = view.lock();
    if (!screen)
        return;
    HomeDTO::LoadData::ViewModel viewModel;
    viewModel.todayViewModel = HomeCellViewModel{response.todayColor, response.todayIcon, response.todayName,
                                                 response.todayTasksTitle};
    viewModel.inboxViewModel = HomeCellViewModel{response.inboxColor, response.inboxIcon, response.inboxName,
                                                 response.inboxTasksTitle};
    // The grid tile does not draw this caption but uses it as its accessible name.
    viewModel.addListViewModel = AddListCellViewModel{foundation::localized(QStringLiteral("kNewList"))};
    viewModel.userStateSettings = response.userStateSettings;
    viewModel.homeViewType = response.homeViewType;
    screen->displayLoadData(viewModel);
}

void HomePresenter::presentDate(const QString &weekday, const QString &date)
{
    if (const auto screen = view.lock())
        screen->displayDate(weekday.toUpper(), date);
}

void HomePresenter::openCalendar()
{
    if (const auto screen = view.lock())
        screen->routeToCalendar();
}
