#pragma once

#include "modules/settings/listSettings/ListSettingsViewModel.h"
#include "store/model/ListSettingsType.h"
#include "store/model/SortType.h"
#include "ui/binding/Item.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the sheet's use cases hand on.
namespace ListSettingsDTO {
namespace LoadData {
struct Response {
    ListSettingsType listSettingsType = ListSettingsType::plain;
    std::optional<QString> name;
    QString color;
    QStringList colors;
    QString icon;
    QStringList icons;
    bool isHideCompletedTasks = false;
    bool showOverdueTasks = false;
    SortType sort = SortType::manual;
};
}  // namespace LoadData
namespace PrepareOpenMore {
struct Request {
    Item<ListSettingsViewModel> item;
};
using Response = Request;
using ViewModel = Request;
}  // namespace PrepareOpenMore
}  // namespace ListSettingsDTO
