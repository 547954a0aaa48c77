#pragma once

#include "platform/objectstore/EntityDescription.h"
#include "platform/objectstore/ObjectID.h"
#include "platform/objectstore/Value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace objectstore {

class Context;
class Object;
struct FaultBatch;
using ObjectPtr = std::shared_ptr<Object>;
using ContextPtr = std::shared_ptr<Context>;

// A stored object as one context sees it. Entity classes derive from it and add typed accessors.
// An object belongs to its context and is used only on that context's queue.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object(const Object &) = delete;
    Object &operator=(const Object &) = delete;

    const EntityDescription &entity() const { return *entity_; }
    ObjectID objectID() const { return id_; }
    ContextPtr managedObjectContext() const { return context_.lock(); }

    bool isInserted() const { return inserted_; }
    bool isDeleted() const { return deleted_; }
    bool isUpdated() const { return dirty_ != 0 && !inserted_ && !deleted_; }
    bool hasChanges() const { return inserted_ || deleted_ || dirty_ != 0; }
    // A fault stands for a stored row whose values are not read yet; the first access reads
    // them (with those of the faults fetched beside it).
    bool isFault() const { return fault_; }
    // Keys changed since the last save, with their new values.
    std::map<QString, Value> changedValues() const;

    // Attributes, stored to-one keys (as ObjectID values) and derived keys, by name.
    Value value(const QString &key) const;
    void setValue(const QString &key, const Value &value);
    // Follows to-one relationships; a nil hop gives nil.
    Value valueForKeyPath(const QString &keyPath) const { return valueForKeyPath(keyPath.split(QLatin1Char('.'))); }
    Value valueForKeyPath(const QStringList &keys) const;

    // Relationships. Setting either end keeps the inverse in step.
    ObjectPtr object(const QString &toOneKey) const;
    void setObject(const QString &toOneKey, const ObjectPtr &target);
    std::vector<ObjectPtr> objects(const QString &toManyKey) const;
    // How many objects(toManyKey) would give, without reading them.
    std::int64_t countOfObjects(const QString &toManyKey) const;
    void addObject(const QString &toManyKey, const ObjectPtr &member);
    void removeObject(const QString &toManyKey, const ObjectPtr &member);

    // Fast access for entity classes: slot = EntityDescription::slotOf(name).
    const Value &slotValue(int slot) const
    {
        if (fault_)
            return faultValue(slot);
        return current_[slot];
    }
    void setSlotValue(int slot, const Value &value);

protected:
    Object() = default;

private:
    friend class Context;
    friend class EntityDescription;

    ObjectPtr relatedObject(const RelationshipDescription &r) const;
    void fulfil() const;
    const Value &faultValue(int slot) const;
    void setRelated(const RelationshipDescription &r, const ObjectPtr &target, bool maintainInverse);
    void markChanged(int slot);

    const EntityDescription *entity_ = nullptr;
    ObjectID id_;
    std::weak_ptr<Context> context_;
    Context *contextRaw_ = nullptr;
    std::vector<Value> committed_;  // as last read from the store
    std::vector<Value> current_;    // committed_ with this context's edits applied
    std::uint64_t dirty_ = 0;       // slots edited since the last save
    bool inserted_ = false;
    bool deleted_ = false;
    bool registered_ = false;
    bool fault_ = false;
    std::shared_ptr<FaultBatch> faultBatch_;  // the faults read together with this one
    // Values a fault knows without reading its row (the keys its fetch read), by slot.
    std::vector<std::pair<int, Value>> known_;
};

// Faults created by one fetch, in its order, read in one statement when one of them is used.
struct FaultBatch {
    std::vector<std::weak_ptr<Object>> members;
};

template <typename T>
std::shared_ptr<T> objectAs(const ObjectPtr &o)
{
    return std::dynamic_pointer_cast<T>(o);
}

}  // namespace objectstore
