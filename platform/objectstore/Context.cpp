/*
 * Keeps the in-memory objects of one store: it hands out a single live object per key, gathers
 * unsaved work and folds in commits made elsewhere. registry_ refers to objects weakly and gives
 * them their identity, while changed_ holds them strongly, so unsaved work outlives its callers.
 * Each object has committed values, current values and a dirty mask with one bit per slot, which
 * fetches, merges and saves all use. Reads go to the store and are corrected or redone in memory
 * when pending changes could alter the answer. save sends changed_ to the store, settles its own
 * objects, then has the change set distributed.
 */
#include "platform/objectstore/Context.h"

#include "platform/dispatch/Queue.h"
#include "platform/dispatch/SerialQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/objectstore/KeyCursor.h"
#include "platform/objectstore/PersistentStore.h"

#include <algorithm>
#include <unordered_set>

namespace objectstore {

ContextPtr Context::create(std::shared_ptr<PersistentStore> store, ConcurrencyType type)
{
    return ContextPtr(new Context(std::move(store), type));
}

Context::Context(std::shared_ptr<PersistentStore> store, ConcurrencyType type) : store_(std::move(store)), type_(type) {}

Context::~Context()
{
    // The store is given the raw address because shared_from_this cannot be used during
    // destruction.
    if (autoMerge_ && store_)
        store_->removeMergeTarget(this);
}

// Runs the block later, on the main queue or on the store's writer queue, which all non-main
// contexts of that store share. The captured self keeps the context alive until the block has run.
void Context::perform(std::function<void()> block)
{
    auto self = shared_from_this();
    auto run = [self, block = std::move(block)]() { block(); };
    if (type_ == ConcurrencyType::mainQueue)
        dispatch::Queue::main().async(std::move(run));
    else
        store_->writerQueue().async(std::move(run));
}

void Context::performAndWait(const std::function<void()> &block)
{
    auto self = shared_from_this();
    if (type_ == ConcurrencyType::mainQueue) {
        // On the main thread the block runs in place, since queueing it would make the thread wait
        // for work that only it can do.
        if (dispatch::Queue::isMainThread())
            block();
        else
            dispatch::Queue::main().sync(block);
        return;
    }
    store_->writerQueue().sync(block);
}

void Context::registerObject(const ObjectPtr &o)
{
    o->registered_ = true;
    registry_[o->id_] = o;
    // Entries of released objects stay in the map until a sweep. The next sweep is due at twice
    // the number of survivors, but not below 1024: 3000 survivors set it to 6000, so the cost is
    // spread over many registrations.
    if (registry_.size() >= sweepAt_) {
        for (auto it = registry_.begin(); it != registry_.end();) {
            if (it->second.expired())
                it = registry_.erase(it);
            else
                ++it;
        }
        sweepAt_ = std::max<std::size_t>(1024, registry_.size() * 2);
    }
}

void Context::unregister(const ObjectID &id)
{
    registry_.erase(id);
}

// Gives null for an unknown key and also for an object that has been released but not yet swept.
// An object marked deleted can still be returned, so callers check for that.
ObjectPtr Context::registeredObject(const ObjectID &id) const
{
    auto it = registry_.find(id);
    if (it == registry_.end())
        return nullptr;
    return it->second.lock();
}

// Sets identity and the links back to this context, but neither registers the object nor loads its
// row; that is left to the caller, and goneObject deliberately skips registration.
ObjectPtr Context::makeObject(const EntityDescription &entity, const ObjectID &id)
{
    ObjectPtr o = entity.makeObject();
    o->entity_ = &entity;
    o->id_ = id;
    o->context_ = weak_from_this();
    o->contextRaw_ = this;
    return o;
}

// The object lives under a temporary key until save gives it a permanent one. An unknown entity
// name is fatal here, whereas fetch reports it as an error.
ObjectPtr Context::insertNewObject(const QString &entityName)
{
    const EntityDescription *e = store_->model().entityNamed(entityName);
    if (!e)
        foundation::fatalError(QStringLiteral("No entity named %1 in the model").arg(entityName));
    ObjectPtr o = makeObject(*e, ObjectID{e, store_->newTemporaryKey()});
    o->committed_.assign(e->slotCount(), Value());
    for (const auto &a : e->attributes())
        o->committed_[a.slot] = a.defaultValue;
    // Defaults go into both vectors. save sends the whole of current_ for an insert, so they reach
    // the store without being marked dirty.
    o->current_ = o->committed_;
    o->inserted_ = true;
    registerObject(o);
    changed_[o->id_] = o;
    return o;
}

void Context::noteChanged(Object &object)
{
    // Objects from goneObject never pass through registerObject, so an edit to one cannot enter
    // changed_ and be saved.
    if (!object.registered_)
        return;
    changed_[object.id_] = object.shared_from_this();
}

// Null, already deleted objects and objects of another context are ignored without an error.
void Context::deleteObject(const ObjectPtr &object)
{
    if (!object || object->deleted_ || object->contextRaw_ != this)
        return;
    // The row is read first so that the object's own foreign keys are in place when the delete
    // rules follow them.
    if (object->fault_)
        fulfilFault(*object);
    deleteWithRules(object);
}

void Context::deleteWithRules(const ObjectPtr &object)
{
    // Set before any related object is visited: when a cascade runs in a circle, from A to B and
    // back to A, the deleted_ check below ends it.
    object->deleted_ = true;
    if (object->inserted_) {
        // Never saved: it simply goes.
        changed_.erase(object->id_);
        unregister(object->id_);
    } else {
        // A stored row stays registered and waits in changed_, so save can send the deletion and
        // rollback can undo it.
        changed_[object->id_] = object;
    }
    for (const auto &r : object->entity().relationships()) {
        std::vector<ObjectPtr> related;
        // When the link is stored in the other row, the objects holding it are found through the
        // inverse. When this object stores the key itself, only cascade has to follow it, because
        // nullify has nothing to clear on the other side.
        if (r.toMany || !r.storesForeignKey) {
            related = objectsReferencing(*r.inverse, object->id_);
        } else if (r.deleteRule == DeleteRule::cascade) {
            if (auto t = object->relatedObject(r))
                related.push_back(t);
        }
        // related is a list of its own, so what a cascade does to changed_ cannot disturb this
        // loop.
        for (const auto &t : related) {
            if (t->deleted_)
                continue;
            if (r.deleteRule == DeleteRule::cascade)
                deleteWithRules(t);
            else if (r.deleteRule == DeleteRule::nullify && (r.toMany || !r.storesForeignKey))
                t->setSlotValue(r.inverse->slot, Value());
        }
    }
}

// Any entry of the entity counts, be it insert, edit or deletion, even if it would not affect the
// request at hand. Callers then take the in-memory route, which is slower but sees the unsaved
// state.
bool Context::hasPendingChanges(const EntityDescription &entity) const
{
    for (const auto &[id, o] : changed_)
        if (id.entity == &entity)
            return true;
    return false;
}

// Brings stored values into an object that already exists. slotMask says which entries of values
// are meaningful, and storeWins decides what happens to slots with unsaved edits. Callers must
// hold a strong pointer to the object, because the erase at the end may drop the one in changed_.
void Context::applyStoredValues(Object &o, const std::vector<Value> &values, bool storeWins, std::uint64_t slotMask)
{
    if (o.fault_) {
        // A fault reads its row when used: it takes a whole row now, or keeps what it knows current.
        const int n = o.entity().slotCount();
        // With 3 slots all is 0b111. A mask of 0b101 is then a partial row: the object stays a
        // fault and only known_ entries for slots 0 and 2 are refreshed. 64 slots need their own
        // case because shifting a 64-bit value by 64 is undefined.
        const std::uint64_t all = n >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
        if ((slotMask & all) != all) {
            for (auto &[s, v] : o.known_)
                if (slotMask & (std::uint64_t(1) << s))
                    v = values[std::size_t(s)];
            return;
        }
        // A complete row ends the fault without a read; a later fulfilFault returns at once.
        o.fault_ = false;
        o.faultBatch_.reset();
        o.known_.clear();
        o.committed_ = values;
        o.current_ = values;
        return;
    }
    for (int i = 0; i < int(values.size()); ++i) {
        const std::uint64_t bit = std::uint64_t(1) << i;
        if (!(slotMask & bit))
            continue;
        // committed_ follows the store in either case, current_ only where there is no edit. If a
        // slot was edited from "a" to "b" and the store now has "c", committed_ becomes "c" while
        // current_ stays "b" and dirty; with storeWins, current_ becomes "c" too and the bit is
        // cleared.
        o.committed_[i] = values[i];
        if (!(o.dirty_ & bit))
            o.current_[i] = values[i];
        else if (storeWins) {
            o.current_[i] = values[i];
            o.dirty_ &= ~bit;
        }
    }
    // With the last edit overruled there is nothing left to save. Inserted and deleted objects
    // stay, as they are in changed_ for more than their dirty slots.
    if (storeWins && o.dirty_ == 0 && !o.inserted_ && !o.deleted_)
        changed_.erase(o.id_);
}

// Turns a full row into the one object for its key. An object already in memory is refreshed
// instead of replaced, and its unsaved edits survive. It may be marked deleted, which callers have
// to check.
ObjectPtr Context::materialize(const EntityDescription &entity, std::int64_t pk, const std::vector<Value> &values)
{
    const ObjectID id{&entity, pk};
    if (ObjectPtr existing = registeredObject(id)) {
        applyStoredValues(*existing, values, false);
        return existing;
    }
    ObjectPtr o = makeObject(entity, id);
    o->committed_ = values;
    o->current_ = values;
    registerObject(o);
    return o;
}

// Makes an object for a row that was deleted while this context had no object for it, so observers
// still get something to show. The last values are used only if they cover every slot; otherwise
// all slots are nil.
ObjectPtr Context::goneObject(const ObjectID &id, const std::vector<Value> *lastValues)
{
    ObjectPtr o = makeObject(*id.entity, id);
    if (lastValues && int(lastValues->size()) == id.entity->slotCount())
        o->committed_ = *lastValues;
    else
        o->committed_.resize(std::size_t(id.entity->slotCount()));
    o->current_ = o->committed_;
    o->deleted_ = true;
    return o;
}

// Reading one fault loads its whole batch. If faultsFor made 200 objects in one call, the first
// one used brings in every other that is still alive and still a fault with a single loadRows
// call, instead of one read per object.
void Context::fulfilFault(Object &object)
{
    if (!object.fault_)
        return;
    std::vector<ObjectPtr> members{object.shared_from_this()};
    if (const auto batch = object.faultBatch_)
        for (const auto &w : batch->members)
            if (auto m = w.lock(); m && m.get() != &object && m->fault_ && m->contextRaw_ == this)
                members.push_back(std::move(m));
    std::vector<std::int64_t> pks;
    pks.reserve(members.size());
    for (const auto &m : members)
        pks.push_back(m->id_.pk);
    auto rows = store_->loadRows(object.entity(), pks);
    // The map points into rows, so rows must stay unchanged until the values have been moved out
    // below.
    std::unordered_map<std::int64_t, std::vector<Value> *> byKey;
    for (auto &row : rows)
        byKey.emplace(row.pk, &row.values);
    for (const auto &m : members) {
        m->fault_ = false;
        m->faultBatch_.reset();
        m->known_.clear();
        auto it = byKey.find(m->id_.pk);
        if (it != byKey.end())
            m->committed_ = std::move(*it->second);
        else  // gone from the file; its deletion is on its way to this context
            m->committed_.assign(std::size_t(m->entity().slotCount()), Value());
        m->current_ = m->committed_;
    }
}

// Runs a key query without creating objects. pks, objects and keys run in parallel, and objects[i]
// is null where row i has no live object here. When *needsMemory is true on a null result, the
// store could not be used and the caller has to work in memory.
std::optional<KeyedObjects> Context::fetchKeyed(const FetchRequest &request, const std::vector<QStringList> &keyPaths,
                                                bool *needsMemory, Error *error, const Predicate *counted,
                                                std::int64_t *countedRows)
{
    *needsMemory = false;
    const EntityDescription *entity = store_->model().entityNamed(request.entityName);
    if (!entity || (request.includesPendingChanges && hasPendingChanges(*entity))) {
        *needsMemory = true;
        return std::nullopt;
    }
    auto rows = store_->queryKeys(request, *entity, keyPaths, needsMemory, error, counted, countedRows);
    if (!rows)
        return std::nullopt;
    KeyedObjects out;
    out.pks.reserve(rows->size());
    out.objects.reserve(rows->size());
    out.keys.reserve(rows->size());
    for (auto &row : *rows) {
        ObjectPtr o = registeredObject(ObjectID{entity, row.pk});
        // A row whose deletion is not yet saved is still found by the store, so it is left out
        // here.
        if (o && o->deleted_)
            continue;
        out.pks.push_back(row.pk);
        out.objects.push_back(std::move(o));
        out.keys.push_back(std::move(row.values));
    }
    return out;
}

// unavailable starts as true, so a null result from the checks here already carries the right
// answer; after them the store is handed the flag. Unlike in fetchKeyed, pending changes rule out
// a cursor whatever includesPendingChanges says.
std::unique_ptr<KeyCursor> Context::openKeyCursor(const FetchRequest &request, const std::vector<QStringList> &keyPaths,
                                                  bool grouped, bool *unavailable, Error *error)
{
    *unavailable = true;
    const EntityDescription *entity = store_->model().entityNamed(request.entityName);
    if (!entity || hasPendingChanges(*entity))
        return nullptr;
    return store_->openKeyCursor(request, *entity, keyPaths, grouped, unavailable, error);
}

// Returns one object per row, in the order of rows. Objects already registered are used as they
// are and the row's known values are dropped; the others become faults that share one batch.
std::vector<ObjectPtr> Context::faultsFor(const EntityDescription &entity, std::vector<KnownRow> rows)
{
    std::vector<ObjectPtr> out;
    out.reserve(rows.size());
    std::shared_ptr<FaultBatch> batch;
    for (auto &row : rows) {
        const ObjectID id{&entity, row.pk};
        ObjectPtr o = registeredObject(id);
        if (!o) {
            o = makeObject(entity, id);
            o->fault_ = true;
            o->known_ = std::move(row.known);
            if (!batch) {
                batch = std::make_shared<FaultBatch>();
                batch->members.reserve(rows.size());
            }
            // The batch refers to its members weakly while they own it jointly, so no ownership
            // cycle arises.
            batch->members.push_back(o);
            o->faultBatch_ = batch;
            registerObject(o);
        }
        // out keeps every object alive, so a key that occurs twice in rows finds the object made
        // for its first occurrence.
        out.push_back(std::move(o));
    }
    return out;
}

// A null key, a pending deletion and a missing row all give null. A live object is returned
// without asking the store, so it may be a fault or carry unsaved edits.
ObjectPtr Context::existingObject(const ObjectID &id)
{
    if (id.isNull())
        return nullptr;
    if (ObjectPtr o = registeredObject(id))
        return o->deleted_ ? nullptr : o;
    auto row = store_->loadRow(id);
    if (!row)
        return nullptr;
    return materialize(*id.entity, row->pk, row->values);
}

// Finds the objects whose foreign key points at target as this context sees it: first the stored
// rows, then changed_ for links that exist only in memory. No stored row can refer to a temporary
// key, so the store is not asked about one.
std::vector<ObjectPtr> Context::objectsReferencing(const RelationshipDescription &fk, const ObjectID &target)
{
    std::vector<ObjectPtr> out;
    std::unordered_set<const Object *> seen;
    if (!target.isTemporary()) {
        for (auto &row : store_->rowsReferencing(fk, target.pk)) {
            ObjectPtr o = materialize(*fk.entity, row.pk, row.values);
            // The store goes by saved values; a row whose link was moved elsewhere by an unsaved
            // edit no longer counts.
            if (o->deleted_ || o->current_[fk.slot].toObjectID() != target)
                continue;
            seen.insert(o.get());
            out.push_back(o);
        }
    }
    for (const auto &[id, o] : changed_) {
        if (id.entity != fk.entity || o->deleted_ || seen.count(o.get()))
            continue;
        if (o->current_[fk.slot].toObjectID() == target)
            out.push_back(o);
    }
    return out;
}

// Gives the same view as objectsReferencing without loading rows: the stored count is corrected by
// each changed object. With 5 stored, one deleted, one moved away and one new object pointing at
// target, the result is 5 - 1 - 1 + 1 = 4.
std::int64_t Context::countReferencing(const RelationshipDescription &fk, const ObjectID &target)
{
    std::int64_t n = target.isTemporary() ? 0 : store_->countReferencing(fk, target.pk);
    for (const auto &[id, o] : changed_) {
        if (id.entity != fk.entity)
            continue;
        const bool stored = !o->inserted_ && o->committed_[fk.slot].toObjectID() == target;
        const bool now = !o->deleted_ && o->current_[fk.slot].toObjectID() == target;
        n += int(now) - int(stored);
    }
    return n;
}

// The store does as much of the request as it can and reports it in filtered, sorted and limited.
// The rest is done here in that order, since cutting to the limit before filtering or sorting
// would keep the wrong rows.
std::vector<ObjectPtr> Context::fetch(const FetchRequest &request, Error *error)
{
    const EntityDescription *entity = store_->model().entityNamed(request.entityName);
    if (!entity) {
        if (error) {
            Error e;
            e.code = ErrorCode::invalidRequest;
            e.description = QStringLiteral("No entity named %1.").arg(request.entityName);
            e.userInfo.insert(QStringLiteral("entity"), request.entityName);
            *error = e;
        }
        return {};
    }
    const bool pending = request.includesPendingChanges && hasPendingChanges(*entity);
    auto result = store_->query(request, *entity, !pending, error);
    if (!result)
        return {};
    std::vector<ObjectPtr> objects;
    objects.reserve(result->rows.size());
    std::unordered_set<const Object *> present;
    for (auto &row : result->rows) {
        ObjectPtr o = materialize(*entity, row.pk, row.values);
        // With includesPendingChanges off, an object whose deletion is unsaved is still returned.
        if (o->deleted_ && request.includesPendingChanges)
            continue;
        objects.push_back(o);
        if (pending)
            present.insert(o.get());
    }
    bool filter = !result->filtered;
    bool sort = !result->sorted;
    if (pending) {
        // Edited objects are judged by their edited values; inserts join when they match.
        if (request.predicate) {
            std::erase_if(objects, [&](const ObjectPtr &o) { return o->dirty_ != 0 && !request.predicate->evaluate(*o); });
        }
        // This also picks up edited objects whose saved row did not match but whose current values
        // do. present still lists the objects just dropped, so they are not evaluated twice.
        for (const auto &[id, o] : changed_) {
            if (id.entity != entity || o->deleted_ || present.count(o.get()))
                continue;
            if (!request.predicate || request.predicate->evaluate(*o))
                objects.push_back(o);
        }
        // Edits may have changed sort keys and the added objects sit at the end, so the store's
        // order no longer holds.
        sort = true;
    }
    if (filter && request.predicate)
        std::erase_if(objects, [&](const ObjectPtr &o) { return !request.predicate->evaluate(*o); });
    if (sort)
        std::stable_sort(objects.begin(), objects.end(), [&](const ObjectPtr &a, const ObjectPtr &b) {
            return compareObjects(*a, *b, request.sortDescriptors) < 0;
        });
    if (!result->limited && (request.fetchOffset > 0 || request.fetchLimit > 0)) {
        // The offset is clamped to the size: offset 10 with limit 5 over 12 objects leaves 2, and
        // offset 20 leaves none.
        const std::size_t off = std::min<std::size_t>(objects.size(), std::size_t(std::max(0, request.fetchOffset)));
        objects.erase(objects.begin(), objects.begin() + off);
        if (request.fetchLimit > 0 && objects.size() > std::size_t(request.fetchLimit))
            objects.resize(std::size_t(request.fetchLimit));
    }
    return objects;
}

// Counts in SQL where possible. A null answer without an error code falls through to fetch, whose
// result size is the count; an unknown entity goes the same way and gets its error there.
std::optional<std::int64_t> Context::count(const FetchRequest &request, Error *error)
{
    const EntityDescription *entity = store_->model().entityNamed(request.entityName);
    if (entity && !(request.includesPendingChanges && hasPendingChanges(*entity))) {
        Error local;
        if (auto n = store_->countInSql(request, *entity, &local))
            return n;
        if (local.code != 0) {
            if (error)
                *error = local;
            return std::nullopt;
        }
    }
    // fetch returns an empty list for no match and for failure alike. Only the error code tells
    // them apart, and the caller's pointer may be null, hence a local one.
    Error local;
    auto objects = fetch(request, &local);
    if (local.code != 0) {
        if (error)
            *error = local;
        return std::nullopt;
    }
    return std::int64_t(objects.size());
}

// The store is tried first unless pending changes count. If it returns nothing, needsMemory
// separates a request to be redone in memory from a real failure, which ends the call.
std::optional<std::vector<Value>> Context::fetchDistinctValues(const FetchRequest &request, const QString &key,
                                                               Error *error)
{
    const EntityDescription *entity = store_->model().entityNamed(request.entityName);
    const int slot = entity ? entity->slotOf(key) : -1;
    if (slot < 0) {
        if (error) {
            Error e;
            e.code = ErrorCode::invalidRequest;
            e.description = QStringLiteral("No stored key %1 of %2.").arg(key, request.entityName);
            *error = e;
        }
        return std::nullopt;
    }
    if (!(request.includesPendingChanges && hasPendingChanges(*entity))) {
        bool needsMemory = false;
        Error local;
        auto values = store_->distinctValues(request, *entity, slot, &needsMemory, &local);
        if (values)
            return values;
        if (!needsMemory) {
            if (error)
                *error = local;
            return std::nullopt;
        }
    }
    auto values = sortedSlotValues(request, slot, error);
    // unique drops only neighbouring duplicates and so relies on the sorted order.
    if (values)
        values->erase(
            std::unique(values->begin(), values->end(), [](const Value &a, const Value &b) { return Value::compare(a, b) == 0; }),
            values->end());
    return values;
}

// Returns the first value of each run, where next maps a value to the lower bound of the following
// run. If next rounds up to the next multiple of 10, the values 1, 2, 5, 11, 12 give 1 and 11:
// next(1) is 10, the first value from there is 11, and next(11) is 20, past the end.
std::optional<std::vector<Value>> Context::fetchRunStarts(const FetchRequest &request, const QString &key,
                                                          const std::function<Value(const Value &)> &next, Error *error)
{
    const EntityDescription *entity = store_->model().entityNamed(request.entityName);
    const int slot = entity ? entity->slotOf(key) : -1;
    const AttributeDescription *attribute = slot >= 0 ? entity->slotAttribute(slot) : nullptr;
    // Dates and numbers only: their order in the file is theirs in memory, whatever the column's
    // collation.
    if (!attribute || !(attribute->type == AttributeType::date || attribute->type == AttributeType::int16 ||
                        attribute->type == AttributeType::int64)) {
        if (error) {
            Error e;
            e.code = ErrorCode::invalidRequest;
            e.description = QStringLiteral("No date or number attribute %1 of %2.").arg(key, request.entityName);
            *error = e;
        }
        return std::nullopt;
    }
    if (!(request.includesPendingChanges && hasPendingChanges(*entity))) {
        bool needsMemory = false;
        Error local;
        auto values = store_->runStarts(request, *entity, slot, next, &needsMemory, &local);
        if (values)
            return values;
        if (!needsMemory) {
            if (error)
                *error = local;
            return std::nullopt;
        }
    }
    auto sorted = sortedSlotValues(request, slot, error);
    if (!sorted)
        return std::nullopt;
    std::vector<Value> values = std::move(*sorted);
    values.erase(std::remove_if(values.begin(), values.end(), [](const Value &v) { return v.isNil(); }), values.end());
    const auto less = [](const Value &a, const Value &b) { return Value::compare(a, b) < 0; };
    std::vector<Value> starts;
    for (auto it = values.begin(); it != values.end();) {
        starts.push_back(*it);
        const Value bound = next(*it);
        // A bound that does not advance would make lower_bound return the same element for ever,
        // so the list ends with the start just added.
        if (bound.isNil() || Value::compare(bound, *it) <= 0)
            break;
        it = std::lower_bound(it, values.end(), bound, less);
    }
    return starts;
}

std::optional<std::vector<Value>> Context::sortedSlotValues(const FetchRequest &request, int slot, Error *error)
{
    // Every matching object is needed, so order, offset and limit are dropped; the values are
    // sorted afterwards. Nil and repeated values remain for the callers to remove.
    FetchRequest all = request;
    all.sortDescriptors.clear();
    all.fetchLimit = 0;
    all.fetchOffset = 0;
    Error local;
    const auto objects = fetch(all, &local);
    if (local.code != 0) {
        if (error)
            *error = local;
        return std::nullopt;
    }
    std::vector<Value> values;
    values.reserve(objects.size());
    for (const auto &o : objects)
        values.push_back(o->slotValue(slot));
    std::sort(values.begin(), values.end(), [](const Value &a, const Value &b) { return Value::compare(a, b) < 0; });
    return values;
}

// This list and the two below are copies, so changed_ may change while a caller walks through
// them.
std::vector<ObjectPtr> Context::insertedObjects() const
{
    std::vector<ObjectPtr> out;
    for (const auto &[id, o] : changed_)
        if (o->inserted_ && !o->deleted_)
            out.push_back(o);
    return out;
}

std::vector<ObjectPtr> Context::updatedObjects() const
{
    std::vector<ObjectPtr> out;
    for (const auto &[id, o] : changed_)
        if (o->isUpdated())
            out.push_back(o);
    return out;
}

std::vector<ObjectPtr> Context::deletedObjects() const
{
    std::vector<ObjectPtr> out;
    for (const auto &[id, o] : changed_)
        if (o->deleted_ && !o->inserted_)
            out.push_back(o);
    return out;
}

// The request holds copies, and the objects are left alone until the store has succeeded. After a
// failure changed_ and the dirty masks are intact, so save can be called again. With nothing
// changed it returns true without notifying observers.
bool Context::save(Error *error)
{
    if (changed_.empty())
        return true;
    PersistentStore::SaveRequest request;
    request.inserts.reserve(changed_.size());
    for (const auto &[id, o] : changed_) {
        if (o->inserted_) {
            if (!o->deleted_)
                request.inserts.push_back({id, o->current_});
        } else if (o->deleted_) {
            request.deletes.push_back(id);
        } else if (o->dirty_ != 0) {
            request.updates.push_back({id, o->current_, o->dirty_});
        }
    }
    // A stable order keeps keys of new rows in creation order.
    std::sort(request.inserts.begin(), request.inserts.end(),
              [](const auto &a, const auto &b) { return a.id.pk > b.id.pk; });
    auto changes = store_->save(std::move(request), error);
    if (!changes)
        return false;
    auto shared = std::make_shared<const ChangeSet>(std::move(*changes));
    // The context's own objects get their permanent keys and clean state before the set is
    // distributed; passing this names the context that has already applied it.
    applyOwnSave(*shared);
    store_->distribute(shared, this);
    return true;
}

void Context::applyOwnSave(const ChangeSet &cs)
{
    std::unordered_map<ObjectID, ObjectID, ObjectIDHash> remap;
    for (const auto &[from, to] : cs.remapped)
        remap.emplace(from, to);
    // An object saved together with a new one may still point at its temporary key. If that key
    // was stored as 42, the reference has to become 42 as well.
    auto fixKeys = [&](std::vector<Value> &values, const EntityDescription &e) {
        for (int i = 0; i < e.slotCount(); ++i) {
            if (!e.slotRelationship(i) || values[i].isNil())
                continue;
            auto it = remap.find(values[i].toObjectID());
            if (it != remap.end())
                values[i] = Value(it->second);
        }
    };
    // The local map keeps the saved objects alive until the end of this method, and the deletion
    // loop below looks them up in it. clear() is needed because a moved-from map has no specified
    // content.
    auto changed = std::move(changed_);
    changed_.clear();
    ObjectsChange note;
    for (auto &[id, o] : changed) {
        if (o->deleted_) {
            unregister(id);
            continue;
        }
        if (o->inserted_) {
            auto it = remap.find(id);
            // The entry under the temporary key has to go before registerObject files the object
            // under its new id_, or both keys would lead to it.
            unregister(id);
            if (it != remap.end())
                o->id_ = it->second;
            o->inserted_ = false;
            registerObject(o);
            note.inserted.push_back(o);
        }
        fixKeys(o->current_, o->entity());
        o->committed_ = o->current_;
        o->dirty_ = 0;
    }
    // Objects the store touched on its own (delete rules) and edited objects: take the stored values.
    std::unordered_map<ObjectID, const std::vector<Value> *, ObjectIDHash> lastValues;
    for (const auto &u : cs.updated) {
        if (u.changedSlots == 0) {  // the last values of a deleted row
            lastValues.emplace(u.id, &u.values);
            continue;
        }
        note.updatedIDs.push_back(u.id);
        if (ObjectPtr o = registeredObject(u.id)) {
            // The edits of this save were marked clean above, so their written slots reach
            // current_ even though storeWins is false.
            applyStoredValues(*o, u.values, false, u.changedSlots);
            note.updated.push_back(o);
        }
    }
    for (const auto &d : cs.deleted) {
        note.deletedIDs.push_back(d);
        ObjectPtr o = registeredObject(d);
        // Objects deleted in this context were unregistered in the first loop, so they are found
        // only in the moved-out map.
        auto it = changed.find(d);
        if (!o && it != changed.end())
            o = it->second;
        if (o) {
            o->deleted_ = true;
            unregister(d);
            note.deleted.push_back(o);
        } else if (interestedIn(*d.entity)) {
            const auto last = lastValues.find(d);
            note.deleted.push_back(goneObject(d, last == lastValues.end() ? nullptr : last->second));
        }
    }
    if (observers_.empty())
        return;
    if (type_ == ConcurrencyType::mainQueue) {
        // Observers may save again; they hear of this save after it has returned.
        std::weak_ptr<Context> weak = weak_from_this();
        dispatch::Queue::main().async([weak, note]() {
            if (auto self = weak.lock())
                self->notify(note);
        });
    } else {
        // On a writer-queue context the observers run inside save, before the change set is
        // distributed.
        notify(note);
    }
}

// Inserted objects are marked deleted and forgotten; all others go back to their committed values.
// Observers are not told.
void Context::rollback()
{
    auto changed = std::move(changed_);
    changed_.clear();
    for (auto &[id, o] : changed) {
        if (o->inserted_) {
            o->deleted_ = true;
            unregister(id);
            continue;
        }
        // Objects with an unsaved deletion were never unregistered, so clearing the flag is enough
        // to bring them back.
        o->deleted_ = false;
        // Merges keep committed_ current, so this restores the latest stored values known here,
        // not those from before the edit.
        o->current_ = o->committed_;
        o->dirty_ = 0;
    }
}

void Context::setAutomaticallyMergesChangesFromParent(bool merges)
{
    // Setting the same value again does nothing, so a context is not added to the store's targets
    // twice.
    if (merges == autoMerge_)
        return;
    autoMerge_ = merges;
    if (merges)
        store_->addMergeTarget(shared_from_this());
    else
        store_->removeMergeTarget(this);
}

// Queues the merge where the context's other work runs. Unlike perform, it holds the context
// weakly: a waiting merge does not keep it alive and is skipped once it is gone.
void Context::enqueueMerge(std::shared_ptr<const ChangeSet> changes)
{
    std::weak_ptr<Context> weak = weak_from_this();
    auto run = [weak, changes]() {
        if (auto self = weak.lock())
            self->mergeChanges(*changes);
    };
    if (type_ == ConcurrencyType::mainQueue)
        dispatch::Queue::main().async(std::move(run));
    else
        store_->writerQueue().async(std::move(run));
}

// Decides whether a changed row without an object here is worth creating one for. Without a
// matching observer, merges touch only objects already in memory.
bool Context::interestedIn(const EntityDescription &entity) const
{
    for (const auto &w : observers_)
        if (auto o = w.lock(); o && o->entities.contains(entity.name()))
            return true;
    return false;
}

// Applies a commit made elsewhere. Unsaved edits win over it unless the policy is
// mergeByPropertyStoreTrump. Updates come before deletions because they also carry the last values
// of deleted rows, which goneObject needs.
void Context::mergeChanges(const ChangeSet &cs)
{
    const bool storeWins = mergePolicy_ == MergePolicy::mergeByPropertyStoreTrump;
    ObjectsChange note;
    for (const auto &ins : cs.inserted) {
        ObjectPtr o = registeredObject(ins.id);
        if (o)
            applyStoredValues(*o, ins.values, storeWins);
        else if (interestedIn(*ins.id.entity))
            o = materialize(*ins.id.entity, ins.id.pk, ins.values);
        if (o)
            note.inserted.push_back(o);
    }
    std::unordered_map<ObjectID, const std::vector<Value> *, ObjectIDHash> lastValues;
    for (const auto &up : cs.updated) {
        if (up.changedSlots == 0) {
            // The last values of a row deleted by this change: a fault takes them, to be shown leaving.
            if (ObjectPtr o = registeredObject(up.id); o && o->fault_)
                applyStoredValues(*o, up.values, true);
            lastValues.emplace(up.id, &up.values);
            continue;
        }
        note.updatedIDs.push_back(up.id);
        ObjectPtr o = registeredObject(up.id);
        if (o) {
            applyStoredValues(*o, up.values, storeWins, up.changedSlots);
        } else if (interestedIn(*up.id.entity)) {
            // A change carries the written slots only; an object new to this context needs all.
            if (up.hasAllSlots())
                o = materialize(*up.id.entity, up.id.pk, up.values);
            else if (auto row = store_->loadRow(up.id))
                o = materialize(*up.id.entity, row->pk, row->values);
        }
        // If the row could not be loaded either, only updatedIDs mentions it. An object whose
        // deletion is pending here is not reported as updated.
        if (o && !o->deleted_)
            note.updated.push_back(o);
    }
    for (const auto &d : cs.deleted) {
        note.deletedIDs.push_back(d);
        if (ObjectPtr o = registeredObject(d)) {
            o->deleted_ = true;
            // A deletion made elsewhere beats unsaved edits under either policy: the object leaves
            // changed_, so the next save does not send it.
            changed_.erase(d);
            unregister(d);
            note.deleted.push_back(o);
        } else if (interestedIn(*d.entity)) {
            const auto last = lastValues.find(d);
            note.deleted.push_back(goneObject(d, last == lastValues.end() ? nullptr : last->second));
        }
    }
    notify(note);
}

// The returned pointer is the subscription: the context keeps only a weak one, so letting go of it
// ends the calls. entityNames does not filter the callback, which gets every change; it only makes
// rows of these entities worth creating objects for.
std::shared_ptr<void> Context::addChangeObserver(const QStringList &entityNames, ChangeObserver observer)
{
    auto entry = std::make_shared<Observer>(Observer{entityNames, std::move(observer)});
    std::erase_if(observers_, [](const auto &w) { return w.expired(); });
    observers_.push_back(entry);
    return entry;
}

void Context::notify(const ObjectsChange &change)
{
    // A snapshot: observers added or dropped by a callback do not disturb this round.
    std::vector<std::weak_ptr<Observer>> snapshot = observers_;
    for (const auto &w : snapshot)
        if (auto o = w.lock())
            o->callback(change);
}

}  // namespace objectstore
