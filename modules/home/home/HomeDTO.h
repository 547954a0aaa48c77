/*
 * Carries one load of the home screen in two shapes: Response holds loose names, colours, icons
 * and count texts, which the presenter groups into the cell models of ViewModel. An empty tasks
 * title means there is no count to show. Both shapes start as rows until the layout is set.
 */
#pragma once

#include "store/model/HomeCellViewModel.h"
#include "store/model/HomeViewType.h"
#include "store/model/UserStateSettings.h"
#include "ui/cells/home/AddListCellViewModel.h"

#include <QString>

#include <optional>

namespace HomeDTO {
struct LoadData {
    struct Response {
        QString todayName;
        QString todayColor;
        QString todayIcon;
        std::optional<QString> todayTasksTitle;
        QString inboxName;
        QString inboxColor;
        QString inboxIcon;
        std::optional<QString> inboxTasksTitle;
        std::optional<UserStateSettings> userStateSettings;
        HomeViewType homeViewType = HomeViewType::row;
    };
    struct ViewModel {
        HomeCellViewModel todayViewModel;
        HomeCellViewModel inboxViewModel;
        AddListCellViewModel addListViewModel;
        std::optional<UserStateSettings> userStateSettings;
        HomeViewType homeViewType = HomeViewType::row;
    };
};
}  // namespace HomeDTO
