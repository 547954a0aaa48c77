/*
 * Declares the list settings service, which works over a shared CoreDataService and an optional
 * source of icon packs. Settings are addressed by an optional list id together with a
 * ListSettingsType, and the updates answer with a bool. Changes to a built-in view's record can go
 * through updateBuiltIn, which takes the change as a function of the context it is to run on.
 */
#pragma once

#include "store/services/IIconPacks.h"
#include "store/services/IListSettingsService.h"
#include "platform/objectstore/Context.h"

#include <functional>

#include <memory>

// A forward declaration is enough while the class holds just a shared_ptr; code that calls the
// store needs its full header.
class CoreDataService;

class ListSettingsService : public IListSettingsService {
public:
    // The icon packs default to null, so code using iconPacks_ has to allow for their absence.
    explicit ListSettingsService(std::shared_ptr<CoreDataService> localStorage,
                                 std::shared_ptr<const IIconPacks> iconPacks = nullptr);

    std::shared_ptr<CoreDataService> localStorage() const { return localStorage_; }

    std::optional<CommonListSettings> getCommonListSettings(const std::optional<QUuid> &listId,
                                                            ListSettingsType type) override;
    bool updateColor(const QString &color, const std::optional<QUuid> &listId, ListSettingsType type) override;
    bool updateIcon(const QString &icon, const std::optional<QUuid> &listId, ListSettingsType type) override;
    bool updateHideCompletedTasks(bool value, const std::optional<QUuid> &listId, ListSettingsType type) override;
    bool updateShowOverdueTasks(bool value, const std::optional<QUuid> &listId, ListSettingsType type) override;
    bool updateSort(SortType sortType, bool ascending, const std::optional<QUuid> &listId,
                    ListSettingsType type) override;
    QStringList colorsOfPack(const QString &colorName) const override;
    QStringList iconsOfPack(const QString &iconName) const override;
    void createMissingSettings(const std::vector<MissingSettings> &missing, const QString &color,
                               std::function<void()> done) override;

private:
    // Runs a settings-record update of a built-in view on a new background context, waited for.
    bool updateBuiltIn(const std::function<bool(const objectstore::ContextPtr &)> &update);

    // Shared with whoever calls localStorage(), so the store can outlive this service.
    std::shared_ptr<CoreDataService> localStorage_;
    std::shared_ptr<const IIconPacks> iconPacks_;
};
