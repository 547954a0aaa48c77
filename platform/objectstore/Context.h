#pragma once

#include "platform/objectstore/ChangeSet.h"
#include "platform/objectstore/Error.h"
#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/Object.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace objectstore {

class KeyCursor;
class PersistentStore;

enum class ConcurrencyType { mainQueue, privateQueue };

// How a merge treats an object this context has edited: its own edited properties win
// (objectTrump) or the stored ones do (storeTrump). Unedited properties always take the new values.
enum class MergePolicy { mergeByPropertyObjectTrump, mergeByPropertyStoreTrump };

// What reached a context in one step: a merge, or its own save. Objects are this context's.
struct ObjectsChange {
    std::vector<ObjectPtr> inserted;
    std::vector<ObjectPtr> updated;
    std::vector<ObjectPtr> deleted;
    // Every updated or deleted identity, also of objects this context does not hold.
    std::vector<ObjectID> updatedIDs;
    std::vector<ObjectID> deletedIDs;
};

// Objects of a fetch with the values of some key paths, read in the store.
struct KeyedObjects {
    std::vector<std::int64_t> pks;             // the rows, in the fetch's order
    std::vector<ObjectPtr> objects;            // per row, the object registered here, or null
    std::vector<std::vector<Value>> keys;      // per row, one value per key path
};

// A row a keyed fetch found, to be made a fault, with values it knows by slot.
struct KnownRow {
    std::int64_t pk = 0;
    std::vector<std::pair<int, Value>> known;
};

// An object context: a scratch pad of objects over the store with its own identity map.
// Unsaved inserts, edits and deletions are visible only here until save().
class Context : public std::enable_shared_from_this<Context> {
public:
    static ContextPtr create(std::shared_ptr<PersistentStore> store, ConcurrencyType type);
    ~Context();
    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;

    ConcurrencyType concurrencyType() const { return type_; }
    std::shared_ptr<PersistentStore> persistentStore() const { return store_; }

    // Private contexts run blocks on the store's one writer queue, in submission order; the main
    // context on the main queue. performAndWait from the queue itself runs inline.
    void perform(std::function<void()> block);
    void performAndWait(const std::function<void()> &block);

    ObjectPtr insertNewObject(const QString &entityName);
    template <typename T>
    std::shared_ptr<T> insert()
    {
        return std::static_pointer_cast<T>(insertNewObject(T::entityName()));
    }
    void deleteObject(const ObjectPtr &object);

    // Nothing on failure (and `error` set).
    std::vector<ObjectPtr> fetch(const FetchRequest &request, Error *error = nullptr);
    template <typename T>
    std::vector<std::shared_ptr<T>> fetchAs(const FetchRequest &request, Error *error = nullptr)
    {
        std::vector<std::shared_ptr<T>> out;
        for (const auto &o : fetch(request, error))
            if (auto t = std::dynamic_pointer_cast<T>(o))
                out.push_back(std::move(t));
        return out;
    }
    std::optional<std::int64_t> count(const FetchRequest &request, Error *error = nullptr);
    // The rows of a fetch with the values of `keyPaths` read in the same statement, and the
    // objects already registered for them; faultsFor() makes the others when they are used, so
    // nothing else of a row is read or held until then. Nothing, with `needsMemory` set, when
    // the request or a key path needs in-memory evaluation or this context has unsaved changes
    // of the entity; nothing with `error` set when the read failed. With `counted`, the rows
    // matching it are counted in the same read (see PersistentStore::queryKeys).
    std::optional<KeyedObjects> fetchKeyed(const FetchRequest &request, const std::vector<QStringList> &keyPaths,
                                           bool *needsMemory, Error *error = nullptr, const Predicate *counted = nullptr,
                                           std::int64_t *countedRows = nullptr);
    // The same rows read a part at a time from one snapshot of the store (see
    // PersistentStore::openKeyCursor); only while this context holds no unsaved change of the
    // entity, which the store's counts would miss. Nothing, with `unavailable` set, otherwise.
    std::unique_ptr<KeyCursor> openKeyCursor(const FetchRequest &request, const std::vector<QStringList> &keyPaths,
                                             bool grouped, bool *unavailable, Error *error = nullptr);
    // The distinct values of one attribute (or stored to-one key) among the objects the request
    // selects, ascending, nil first; its sort and limits are ignored. Reads no object unless this
    // context has unsaved changes of the entity. Nothing when the read fails.
    std::optional<std::vector<Value>> fetchDistinctValues(const FetchRequest &request, const QString &key,
                                                          Error *error = nullptr);
    // The least value of one date or number attribute among the objects the request selects,
    // then the least one at or above next(that value), and so on while `next` gives a value
    // above the one it was given: the first value of each run, ascending, nil values aside; the
    // request's sort and limits are ignored. Each run is one look-up, so with an index on the
    // attribute a run of a thousand values costs no more than one. Reads no object unless this
    // context has unsaved changes of the entity. `next` is called during the read: it must not
    // use the store. Nothing when the read fails or the key is not such an attribute.
    std::optional<std::vector<Value>> fetchRunStarts(const FetchRequest &request, const QString &key,
                                                     const std::function<Value(const Value &)> &next, Error *error = nullptr);
    // The objects of rows a keyed fetch found: those registered here, faults for the others,
    // made together so that using one reads them all in one statement.
    std::vector<ObjectPtr> faultsFor(const EntityDescription &entity, std::vector<KnownRow> rows);
    // The object with this identity: registered here, or read from the store; nothing if gone.
    ObjectPtr existingObject(const ObjectID &id);
    ObjectPtr registeredObject(const ObjectID &id) const;

    bool hasChanges() const { return !changed_.empty(); }
    std::vector<ObjectPtr> insertedObjects() const;
    std::vector<ObjectPtr> updatedObjects() const;
    std::vector<ObjectPtr> deletedObjects() const;

    // Writes the changes in one transaction. On failure the changes stay and `error` says why.
    bool save(Error *error = nullptr);
    // Forgets the unsaved changes.
    void rollback();

    void setAutomaticallyMergesChangesFromParent(bool merges);
    bool automaticallyMergesChangesFromParent() const { return autoMerge_; }
    void setMergePolicy(MergePolicy policy) { mergePolicy_ = policy; }
    MergePolicy mergePolicy() const { return mergePolicy_; }

    // Applies a committed change set to the registered objects and tells the observers.
    void mergeChanges(const ChangeSet &changes);
    // Queues mergeChanges on this context's queue.
    void enqueueMerge(std::shared_ptr<const ChangeSet> changes);

    // Observers hear, on this context's queue, of every merge and every save of this context
    // (once per step). Objects of `entityNames` that this context does not hold are brought in
    // for them. The observer stays while the returned token lives.
    using ChangeObserver = std::function<void(const ObjectsChange &)>;
    [[nodiscard]] std::shared_ptr<void> addChangeObserver(const QStringList &entityNames, ChangeObserver observer);

    // Internal, for Object: inverse lookups with this context's pending changes applied.
    std::vector<ObjectPtr> objectsReferencing(const RelationshipDescription &foreignKey, const ObjectID &target);
    // Their number, counted in the store and corrected by this context's edits; reads no object.
    std::int64_t countReferencing(const RelationshipDescription &foreignKey, const ObjectID &target);
    void noteChanged(Object &object);
    void fulfilFault(Object &object);

private:
    Context(std::shared_ptr<PersistentStore> store, ConcurrencyType type);
    // An object of this context with that identity, holding no values yet.
    ObjectPtr makeObject(const EntityDescription &entity, const ObjectID &id);
    // A deleted row this context held no object of, for observers of its entity: a list may
    // show the row without ever having made it an object.
    ObjectPtr goneObject(const ObjectID &id, const std::vector<Value> *lastValues);

    struct Observer {
        QStringList entities;
        ChangeObserver callback;
    };

    // The values of one slot among the objects the request selects, read as objects (unsaved
    // changes included), ascending; the request's sort and limits are ignored.
    std::optional<std::vector<Value>> sortedSlotValues(const FetchRequest &request, int slot, Error *error);
    ObjectPtr materialize(const EntityDescription &entity, std::int64_t pk, const std::vector<Value> &values);
    // Only the slots in `slotMask` are taken from `values`.
    void applyStoredValues(Object &o, const std::vector<Value> &values, bool storeWins,
                           std::uint64_t slotMask = ~std::uint64_t(0));
    void registerObject(const ObjectPtr &o);
    void unregister(const ObjectID &id);
    void deleteWithRules(const ObjectPtr &object);
    bool hasPendingChanges(const EntityDescription &entity) const;
    bool interestedIn(const EntityDescription &entity) const;
    void notify(const ObjectsChange &change);
    void applyOwnSave(const ChangeSet &changes);

    std::shared_ptr<PersistentStore> store_;
    ConcurrencyType type_;
    std::unordered_map<ObjectID, std::weak_ptr<Object>, ObjectIDHash> registry_;
    std::unordered_map<ObjectID, ObjectPtr, ObjectIDHash> changed_;
    std::vector<std::weak_ptr<Observer>> observers_;
    std::size_t sweepAt_ = 1024;
    bool autoMerge_ = false;
    MergePolicy mergePolicy_ = MergePolicy::mergeByPropertyObjectTrump;
};

}  // namespace objectstore
