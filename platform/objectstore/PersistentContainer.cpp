/*
 * Holds the store descriptions until the load, opens the store from the first of them, and makes
 * contexts over that one store: the view context during the load, background contexts on request.
 * Descriptions have to be set before the load, and asking for a background context before a load
 * has succeeded is a fatal error.
 */
#include "platform/objectstore/PersistentContainer.h"

#include "platform/foundation/Fatal.h"

namespace objectstore {

PersistentContainer::PersistentContainer(QString name, std::shared_ptr<const Model> model)
    : name_(std::move(name)), model_(std::move(model))
{
}

void PersistentContainer::setPersistentStoreDescriptions(std::vector<StoreDescription> descriptions)
{
    descriptions_ = std::move(descriptions);
}

void PersistentContainer::loadPersistentStores(
    const std::function<void(const StoreDescription &, const std::optional<Error> &)> &handler)
{
    if (descriptions_.empty()) {
        Error e;
        e.code = ErrorCode::invalidRequest;
        e.description = QStringLiteral("The container %1 has no store description.").arg(name_);
        handler(StoreDescription(), e);
        return;
    }
    const StoreDescription &d = descriptions_.front();
    Error error;
    store_ = PersistentStore::open(model_, d, &error);
    if (!store_) {
        handler(d, error);
        return;
    }
    // Made before the handler runs, so the handler can already use it.
    viewContext_ = Context::create(store_, ConcurrencyType::mainQueue);
    handler(d, std::nullopt);
}

ContextPtr PersistentContainer::newBackgroundContext() const
{
    if (!store_)
        foundation::fatalError(QStringLiteral("The container %1 has no loaded store").arg(name_));
    return Context::create(store_, ConcurrencyType::privateQueue);
}

void PersistentContainer::performBackgroundTask(std::function<void(const ContextPtr &)> block) const
{
    ContextPtr context = newBackgroundContext();
    // The queued block holds the context, which otherwise nothing would keep until its work runs.
    context->perform([context, block = std::move(block)]() { block(context); });
}

}  // namespace objectstore
