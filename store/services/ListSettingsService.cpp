/*
 * Reads and writes display settings kept in two places: on the list itself for plain lists, and in
 * one record per type for built-in views. Each getter and update branches on the type first; the
 * plain branch needs a list id, the other ignores it. Built-in updates go through updateBuiltIn,
 * which supplies a background context and waits. The pack lookups work on names alone, and
 * createMissingSettings adds absent built-in records without blocking.
 */
#include "store/services/ListSettingsService.h"

#include "store/services/CoreDataService.h"
#include "store/model/List.h"
#include "store/model/ListSettings.h"

namespace {

// Serves both List and ListSettings, which offer the same accessors, so the two kinds of record
// follow the same fallback rules.
template <typename Record>
std::optional<CommonListSettings> readSettings(const Record &record)
{
    const auto icon = record.icon();
    const auto color = record.color();
    // Icon and colour are both required: a record lacking either counts as having no settings,
    // rather than being returned half filled.
    if (!icon || !color)
        return std::nullopt;
    CommonListSettings settings;
    settings.color = *color;
    settings.icon = *icon;
    settings.isHideCompletedTasks = record.isHideCompletedTasks();
    settings.showOverdueTasks = record.showOverdueTasks();
    // A raw value that matches no sort type falls back to manual, and then the stored direction is
    // ignored too.
    const auto sort = sortTypeFromRawValue(record.sort());
    settings.sort = sort.value_or(SortType::manual);
    // A manual order has no direction.
    settings.ascending = sort && *sort != SortType::manual ? record.sortAscending() : true;
    return settings;
}

}  // namespace

ListSettingsService::ListSettingsService(std::shared_ptr<CoreDataService> localStorage,
                                         std::shared_ptr<const IIconPacks> iconPacks)
    : localStorage_(std::move(localStorage)), iconPacks_(std::move(iconPacks))
{
}

std::optional<CommonListSettings> ListSettingsService::getCommonListSettings(const std::optional<QUuid> &listId,
                                                                             ListSettingsType type)
{
    if (type == ListSettingsType::plain) {
        // A plain list is found only by its id, so without one there is nothing to read.
        if (!listId)
            return std::nullopt;
        const auto list = localStorage_->getList(*listId);
        return list ? readSettings(*list) : std::nullopt;
    }
    const auto settings = localStorage_->getListSettings(type);
    return settings ? readSettings(*settings) : std::nullopt;
}

// Runs one store update on a fresh background context and blocks until it ends, so callers may
// pass lambdas that capture their arguments by reference. The result is whatever the update
// returned.
bool ListSettingsService::updateBuiltIn(const std::function<bool(const objectstore::ContextPtr &)> &update)
{
    const auto context = localStorage_->persistentContainer()->newBackgroundContext();
    bool saved = true;
    context->performAndWait([&] { saved = update(context); });
    return saved;
}

bool ListSettingsService::updateColor(const QString &color, const std::optional<QUuid> &listId, ListSettingsType type)
{
    if (type == ListSettingsType::plain) {
        if (listId)
            return localStorage_->updateList(*listId, {.color = color});
        // With no id nothing is attempted, and true here means only that no save failed.
        return true;
    }
    return updateBuiltIn([&](const objectstore::ContextPtr &context) { return localStorage_->updateListSettingsColor(type, context, color); });
}

bool ListSettingsService::updateIcon(const QString &icon, const std::optional<QUuid> &listId, ListSettingsType type)
{
    if (type == ListSettingsType::plain) {
        // Only the icon field is set; fields left empty in ListChanges are not written.
        if (listId)
            return localStorage_->updateList(*listId, {.icon = icon});
        return true;
    }
    return updateBuiltIn([&](const objectstore::ContextPtr &context) { return localStorage_->updateListSettingsIcon(type, context, icon); });
}

bool ListSettingsService::updateHideCompletedTasks(bool value, const std::optional<QUuid> &listId,
                                                   ListSettingsType type)
{
    if (type == ListSettingsType::plain) {
        if (listId)
            return localStorage_->updateList(*listId, {.isHideCompletedTasks = value});
        return true;
    }
    return updateBuiltIn(
        [&](const objectstore::ContextPtr &context) { return localStorage_->updateListSettingsHideCompletedTasks(type, context, value); });
}

bool ListSettingsService::updateShowOverdueTasks(bool value, const std::optional<QUuid> &listId,
                                                 ListSettingsType type)
{
    if (type == ListSettingsType::plain) {
        if (listId)
            return localStorage_->updateList(*listId, {.showOverdueTasks = value});
        return true;
    }
    return updateBuiltIn(
        [&](const objectstore::ContextPtr &context) { return localStorage_->updateListSettingsShowOverdueTasks(type, context, value); });
}

bool ListSettingsService::updateSort(SortType sortType, bool ascending, const std::optional<QUuid> &listId,
                                     ListSettingsType type)
{
    if (type == ListSettingsType::plain) {
        // ListChanges has no sort fields, so type and direction go together through a call of
        // their own, with the type as its raw value.
        if (listId)
            return localStorage_->updateListSort(rawValue(sortType), ascending, *listId);
        return true;
    }
    return updateBuiltIn(
        [&](const objectstore::ContextPtr &context) { return localStorage_->updateListSettingsSort(type, context, sortType, ascending); });
}

QStringList ListSettingsService::colorsOfPack(const QString &colorName) const
{
    // The pack number is the digits before "color". For "p12color3" the head is "p12", the pack
    // "12", and the result runs from "p12color0" to "p12color4". Cutting at "color" keeps the
    // trailing index out, which would otherwise give "123". A name without "color" is searched
    // whole, and one without digits yields "pcolor0" to "pcolor4".
    const qsizetype at = colorName.indexOf(QStringLiteral("color"));
    const QString head = at < 0 ? colorName : colorName.left(at);
    QString pack;
    for (const QChar c : head)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            pack += c;
    QStringList names;
    for (int index = 0; index < 5; ++index)
        names << QStringLiteral("p") + pack + QStringLiteral("color") + QString::number(index);
    return names;
}

QStringList ListSettingsService::iconsOfPack(const QString &iconName) const
{
    // The pack provider may be null; the result is then the same as for an unknown icon.
    if (!iconPacks_)
        return {};
    // The match is exact and case-sensitive, and the whole pack is returned in its own order,
    // including the icon asked for.
    for (const QStringList &pack : iconPacks_->iconPacks())
        if (pack.contains(iconName))
            return pack;
    return {};
}

void ListSettingsService::createMissingSettings(const std::vector<MissingSettings> &missing, const QString &color,
                                                std::function<void()> done)
{
    // A weak reference, so a waiting task does not keep the store alive; if it has gone, the
    // inserts are skipped and only `done` runs.
    std::weak_ptr<CoreDataService> weakStore = localStorage_;
    localStorage_->persistentContainer()->performBackgroundTask(
        [weakStore, missing, color, done = std::move(done)](const objectstore::ContextPtr &context) {
            if (const auto store = weakStore.lock()) {
                // Set once a record is inserted, so that a run in which each view already had its
                // record saves nothing.
                bool made = false;
                for (const MissingSettings &view : missing) {
                    // Another device (through the mirror) or an earlier start may have made it meanwhile.
                    if (context->count(CoreDataService::listSettingsRequest(view.type)).value_or(0) != 0)
                        continue;
                    // New records start with completed tasks shown or hidden by the first flag,
                    // and with manual order, for which readSettings reports ascending in any case.
                    store->insertListSettings(context, color, view.icon, false, view.type, true, SortType::manual, true);
                    made = true;
                }
                // Saving after the loop puts all the new records into one save.
                if (made)
                    store->saveContext(context);
            }
            if (done)
                done();
        });
}
