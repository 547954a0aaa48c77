#pragma once

#include "store/model/CommonListSettings.h"
#include "store/model/ListSettingsType.h"
#include "store/model/SortType.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// One entry point for the settings of user lists (plain, by list id) and built-in views.
class IListSettingsService {
public:
    virtual ~IListSettingsService() = default;
    virtual std::optional<CommonListSettings> getCommonListSettings(const std::optional<QUuid> &listId,
                                                                    ListSettingsType type) = 0;
    virtual void updateColor(const QString &color, const std::optional<QUuid> &listId, ListSettingsType type) = 0;
    virtual void updateIcon(const QString &icon, const std::optional<QUuid> &listId, ListSettingsType type) = 0;
    virtual void updateHideCompletedTasks(bool value, const std::optional<QUuid> &listId, ListSettingsType type) = 0;
    virtual void updateShowOverdueTasks(bool value, const std::optional<QUuid> &listId, ListSettingsType type) = 0;
    virtual void updateSort(SortType sortType, bool ascending, const std::optional<QUuid> &listId,
                            ListSettingsType type) = 0;
    // The five colour names of the pack the colour belongs to.
    virtual QStringList colorsOfPack(const QString &colorName) const = 0;
    // The icon names of the first pack holding the icon; empty when none does.
    virtual QStringList iconsOfPack(const QString &iconName) const = 0;
};
