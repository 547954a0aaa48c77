#pragma once

#include "modules/settings/listSettings/ListSettingsDTO.h"

#include <QString>

#include <optional>

class IListSettingsInteractor {
public:
    virtual ~IListSettingsInteractor() = default;
    virtual void loadData() = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
    virtual void updateListName(const std::optional<QString> &text) = 0;
    virtual void selectColor(const QString &color) = 0;
    virtual void selectIcon(const QString &icon) = 0;
    virtual void prepareOpenMore(const ListSettingsDTO::PrepareOpenMore::Request &request) = 0;
    // Each takes the value the row showed and stores its opposite.
    virtual void toggleCompletedTasks(bool shown) = 0;
    virtual void toggleOverdueTasks(bool shown) = 0;
    virtual void removeList() = 0;
};
