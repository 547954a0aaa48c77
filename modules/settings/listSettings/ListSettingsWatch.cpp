#include "modules/settings/listSettings/ListSettingsWatch.h"

#include "platform/foundation/Console.h"
#include "platform/objectstore/SortDescriptor.h"

namespace {
void watch(std::shared_ptr<objectstore::FetchedResultsController> &slot, objectstore::FetchRequest request,
           const objectstore::ContextPtr &context, objectstore::FetchedResultsControllerDelegate *delegate)
{
    if (slot)
        slot->setDelegate(nullptr);
    request.sortDescriptors = {objectstore::SortDescriptor(QStringLiteral("createdDate"), true)};
    slot = objectstore::FetchedResultsController::create(std::move(request), context);
    slot->setDelegate(delegate);
    objectstore::Error error;
    if (!slot->performFetch(&error))
        foundation::print(QStringLiteral("An error occurred ") + error.description);
}
}  // namespace

void ListSettingsWatch::start(std::shared_ptr<objectstore::FetchedResultsController> &listFRC,
                              std::shared_ptr<objectstore::FetchedResultsController> &listSettingsFRC,
                              const objectstore::ContextPtr &context, objectstore::FetchedResultsControllerDelegate *delegate,
                              const std::optional<QUuid> &listId, ListSettingsType type)
{
    if (!context)
        return;
    if (listId) {
        objectstore::FetchRequest request(QStringLiteral("List"));
        request.predicate = objectstore::Predicate::format(QStringLiteral("listId == %@"), {objectstore::Value(*listId)});
        watch(listFRC, std::move(request), context, delegate);
    }
    objectstore::FetchRequest request(QStringLiteral("ListSettings"));
    request.predicate = objectstore::Predicate::format(QStringLiteral("listSettingsType = ") + QString::number(int(type)));
    watch(listSettingsFRC, std::move(request), context, delegate);
}

void ListSettingsWatch::stop(const std::shared_ptr<objectstore::FetchedResultsController> &listFRC,
                             const std::shared_ptr<objectstore::FetchedResultsController> &listSettingsFRC)
{
    for (const auto &frc : {listFRC, listSettingsFRC})
        if (frc)
            frc->setDelegate(nullptr);
}
