#include "store/services/CoreDataService.h"

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Uuid.h"
#include "store/model/ListSettings.h"
#include "store/services/StoreTrace.h"

#include <algorithm>

using objectstore::ContextPtr;

namespace {

bool isUsable(const ListSettings &settings)
{
    return settings.color().has_value() && settings.icon().has_value();
}

QString caseName(ListSettingsType type)
{
    switch (type) {
    case ListSettingsType::today:
        return QStringLiteral("today");
    case ListSettingsType::inbox:
        return QStringLiteral("inbox");
    case ListSettingsType::plain:
        break;
    }
    return QStringLiteral("plain");
}

}  // namespace

objectstore::FetchRequest CoreDataService::listSettingsRequest(ListSettingsType type)
{
    auto request = ListSettings::fetchRequest();
    request.predicate = objectstore::Predicate::format(QStringLiteral("listSettingsType = ")
                                                       + QString::number(rawValue(type)));
    request.sortDescriptors = {objectstore::SortDescriptor(QStringLiteral("createdDate"), true)};
    return request;
}

std::vector<std::shared_ptr<ListSettings>> CoreDataService::fetchListSettings(const ContextPtr &context,
                                                                              ListSettingsType type, bool *failed)
{
    objectstore::Error error;
    error.code = 0;
    auto rows = context->fetchAs<ListSettings>(listSettingsRequest(type), &error);
    if (failed)
        *failed = error.code != 0;
    return rows;
}

bool CoreDataService::createListSettings(const ContextPtr &context, const QString &color, const QString &icon,
                                         bool isHideCompletedTasks, ListSettingsType type, bool showOverdueTasks,
                                         SortType sort, bool sortAscending)
{
    insertListSettings(context, color, icon, isHideCompletedTasks, type, showOverdueTasks, sort, sortAscending);
    return saveContext(context);
}

void CoreDataService::insertListSettings(const ContextPtr &context, const QString &color, const QString &icon,
                                         bool isHideCompletedTasks, ListSettingsType type, bool showOverdueTasks, SortType sort,
                                         bool sortAscending)
{
    const foundation::Date now = dispatch::now();
    auto settings = context->insert<ListSettings>();
    settings->setColor(color);
    settings->setCreatedDate(now);
    settings->setIcon(icon);
    settings->setIsHideCompletedTasks(isHideCompletedTasks);
    settings->setListSettingsId(foundation::makeUuid());
    settings->setListSettingsType(rawValue(type));
    settings->setShowOverdueTasks(showOverdueTasks);
    settings->setSyncDate(now);
    settings->setSort(rawValue(sort));
    settings->setSortAscending(sortAscending);
    StoreTrace::print(StoreTrace::createListSettings, *settings);
}

std::shared_ptr<ListSettings> CoreDataService::getListSettings(ListSettingsType type)
{
    const auto view = persistentContainer()->viewContext();
    bool failed = false;
    auto rows = fetchListSettings(view, type, &failed);
    if (failed || rows.empty())
        return nullptr;
    if (type == ListSettingsType::plain || rows.size() == 1)
        return rows.front();

    foundation::print(QStringLiteral("⚠️🆘 list settings type = ") + caseName(type) + QStringLiteral(" count = ")
                      + QString::number(rows.size()) + QStringLiteral(". Deleting redundant list settings"));
    // The oldest record that can be shown stays; a record without colour or icon would leave the
    // view without usable settings for good, since a fresh one is deleted again on the next read.
    auto keep = std::find_if(rows.begin(), rows.end(), [](const auto &row) { return isUsable(*row); });
    std::shared_ptr<ListSettings> kept;
    if (keep != rows.end()) {
        kept = *keep;
    } else {
        // None usable: repair the oldest with a colour and icon found among the others, else
        // with those a built-in view starts with.
        kept = rows.front();
        for (const auto &row : rows) {
            if (!kept->color() && row->color())
                kept->setColor(row->color());
            if (!kept->icon() && row->icon())
                kept->setIcon(row->icon());
        }
        if (!kept->color())
            kept->setColor(QStringLiteral("p1color3"));
        if (!kept->icon())
            kept->setIcon(type == ListSettingsType::today ? QStringLiteral("bookmark") : QStringLiteral("inbox"));
    }
    for (const auto &row : rows) {
        if (row == kept)
            continue;
        StoreTrace::print(StoreTrace::removeListSettings, *row);
        view->deleteObject(row);
    }
    saveContext(view);
    return kept;
}

bool CoreDataService::updateListSettingsInContext(ListSettingsType type, const ContextPtr &context,
                                                  const std::function<void(ListSettings &)> &apply)
{
    const auto rows = fetchListSettings(context, type);
    if (rows.empty())
        return true;
    // The record in force is the one getListSettings keeps: the oldest usable, else the oldest.
    auto target = std::find_if(rows.begin(), rows.end(), [](const auto &row) { return isUsable(*row); });
    const auto &settings = target != rows.end() ? *target : rows.front();
    apply(*settings);
    StoreTrace::print(StoreTrace::updateListSettings, *settings);
    return saveContext(context);
}

bool CoreDataService::updateListSettingsString(ListSettingsType type, const ContextPtr &context, const QString &value,
                                               ListSettingsStringAttribute attribute)
{
    return updateListSettingsInContext(type, context, [&](ListSettings &settings) {
        if (attribute == ListSettingsStringAttribute::color)
            settings.setColor(value);
        else
            settings.setIcon(value);
    });
}

bool CoreDataService::updateListSettingsFlag(ListSettingsType type, const ContextPtr &context, bool value,
                                             ListSettingsFlagAttribute attribute)
{
    return updateListSettingsInContext(type, context, [&](ListSettings &settings) {
        if (attribute == ListSettingsFlagAttribute::isHideCompletedTasks)
            settings.setIsHideCompletedTasks(value);
        else
            settings.setShowOverdueTasks(value);
    });
}

bool CoreDataService::updateListSettingsColor(ListSettingsType type, const ContextPtr &context, const QString &color)
{
    return updateListSettingsString(type, context, color, ListSettingsStringAttribute::color);
}

bool CoreDataService::updateListSettingsIcon(ListSettingsType type, const ContextPtr &context, const QString &icon)
{
    return updateListSettingsString(type, context, icon, ListSettingsStringAttribute::icon);
}

bool CoreDataService::updateListSettingsHideCompletedTasks(ListSettingsType type, const ContextPtr &context, bool value)
{
    return updateListSettingsFlag(type, context, value, ListSettingsFlagAttribute::isHideCompletedTasks);
}

bool CoreDataService::updateListSettingsShowOverdueTasks(ListSettingsType type, const ContextPtr &context, bool value)
{
    return updateListSettingsFlag(type, context, value, ListSettingsFlagAttribute::showOverdueTasks);
}

bool CoreDataService::updateListSettingsSort(ListSettingsType type, const ContextPtr &context, SortType sort,
                                             bool ascending)
{
    return updateListSettingsInContext(type, context, [&](ListSettings &settings) {
        settings.setSort(rawValue(sort));
        settings.setSortAscending(ascending);
    });
}
