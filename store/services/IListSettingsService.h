#pragma once

#include "store/model/CommonListSettings.h"
#include "store/model/ListSettingsType.h"
#include "store/model/SortType.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

// One entry point for the settings of user lists (plain, by list id) and built-in views. An
// update says whether it was saved (see CoreDataService: a failed one is told and rolled back).
class IListSettingsService {
public:
    virtual ~IListSettingsService() = default;
    virtual std::optional<CommonListSettings> getCommonListSettings(const std::optional<QUuid> &listId,
                                                                    ListSettingsType type) = 0;
    virtual bool updateColor(const QString &color, const std::optional<QUuid> &listId, ListSettingsType type) = 0;
    virtual bool updateIcon(const QString &icon, const std::optional<QUuid> &listId, ListSettingsType type) = 0;
    virtual bool updateHideCompletedTasks(bool value, const std::optional<QUuid> &listId, ListSettingsType type) = 0;
    virtual bool updateShowOverdueTasks(bool value, const std::optional<QUuid> &listId, ListSettingsType type) = 0;
    virtual bool updateSort(SortType sortType, bool ascending, const std::optional<QUuid> &listId,
                            ListSettingsType type) = 0;
    // The five colour names of the pack the colour belongs to.
    virtual QStringList colorsOfPack(const QString &colorName) const = 0;
    // The icon names of the first pack holding the icon; empty when none does.
    virtual QStringList iconsOfPack(const QString &iconName) const = 0;
    // A built-in view (Today, Inbox) and the icon its settings record starts with.
    struct MissingSettings {
        ListSettingsType type;
        QString icon;
    };
    // In a background task, without waiting: the settings record of each built-in view with this
    // colour and its icon, unless one is there by then, saved together (the screens that watch
    // them load once); `done` runs after it, on the store's queue, also when the store has gone
    // meanwhile.
    virtual void createMissingSettings(const std::vector<MissingSettings> &missing, const QString &color,
                                       std::function<void()> done) = 0;
};
