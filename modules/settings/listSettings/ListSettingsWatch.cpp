/*
 * Points one fetched results controller at a list and another at the settings row of its type,
 * both reporting to the same delegate. start passes each slot to watch, which makes a new
 * controller and fetches; stop clears the delegates but leaves the controllers in place.
 */
#include "modules/settings/listSettings/ListSettingsWatch.h"

#include "platform/foundation/Console.h"
#include "store/model/TaskQueries.h"

namespace {
void watch(std::shared_ptr<objectstore::FetchedResultsController> &slot, objectstore::FetchRequest request,
           const objectstore::ContextPtr &context, objectstore::FetchedResultsControllerDelegate *delegate)
{
    // The old controller is shared and may outlive its place in the slot, so it is silenced before
    // it is replaced.
    if (slot)
        slot->setDelegate(nullptr);
    slot = objectstore::FetchedResultsController::create(std::move(request), context);
    slot->setDelegate(delegate);
    objectstore::Error error;
    // A failed fetch is only printed; the slot keeps the new controller.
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
    // A built-in view has no list id, so only its settings row is watched.
    if (listId)
        watch(listFRC, TaskQueries::listWithId(*listId), context, delegate);
    watch(listSettingsFRC, TaskQueries::settingsOfType(type), context, delegate);
}

void ListSettingsWatch::stop(const std::shared_ptr<objectstore::FetchedResultsController> &listFRC,
                             const std::shared_ptr<objectstore::FetchedResultsController> &listSettingsFRC)
{
    for (const auto &frc : {listFRC, listSettingsFRC})
        if (frc)
            frc->setDelegate(nullptr);
}
