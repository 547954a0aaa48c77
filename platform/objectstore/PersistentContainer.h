#pragma once

#include "platform/objectstore/Context.h"
#include "platform/objectstore/Error.h"
#include "platform/objectstore/Model.h"
#include "platform/objectstore/PersistentStore.h"
#include "platform/objectstore/StoreDescription.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace objectstore {

// A model, its store and the contexts over it: the view context on the main queue and private
// contexts on the one writer queue.
class PersistentContainer {
public:
    PersistentContainer(QString name, std::shared_ptr<const Model> model);

    const QString &name() const { return name_; }
    const Model &managedObjectModel() const { return *model_; }

    void setPersistentStoreDescriptions(std::vector<StoreDescription> descriptions);
    const std::vector<StoreDescription> &persistentStoreDescriptions() const { return descriptions_; }

    // Opens the store of the first description; the handler hears of it (error on failure) before
    // this returns.
    void loadPersistentStores(const std::function<void(const StoreDescription &, const std::optional<Error> &)> &handler);
    bool isLoaded() const { return store_ != nullptr; }
    std::shared_ptr<PersistentStore> persistentStore() const { return store_; }

    ContextPtr viewContext() const { return viewContext_; }
    ContextPtr newBackgroundContext() const;
    // Runs `block` on a new private context on the writer queue; returns at once.
    void performBackgroundTask(std::function<void(const ContextPtr &)> block) const;

private:
    QString name_;
    std::shared_ptr<const Model> model_;
    std::vector<StoreDescription> descriptions_;
    std::shared_ptr<PersistentStore> store_;
    ContextPtr viewContext_;
};

}  // namespace objectstore
