/*
 * Holds one object's values by slot and follows its relationships through the context. Writing to
 * a fault loads it first; an edit then lands in current_, sets the slot's bit in dirty_, and the
 * first such edit reports the object to the context. A relationship is stored as a key at one end,
 * so the other end is answered by asking the context who holds this object's id, and changed by
 * editing the holder. Once the context is gone, related objects are no longer found.
 */
#include "platform/objectstore/Object.h"

#include "platform/foundation/Fatal.h"
#include "platform/objectstore/Context.h"

namespace objectstore {

std::map<QString, Value> Object::changedValues() const
{
    std::map<QString, Value> out;
    for (int i = 0; i < entity_->slotCount(); ++i)
        if (dirty_ & (std::uint64_t(1) << i))
            out.emplace(entity_->slotName(i), current_[i]);
    return out;
}

void Object::fulfil() const
{
    if (contextRaw_)
        contextRaw_->fulfilFault(const_cast<Object &>(*this));
}

const Value &Object::faultValue(int slot) const
{
    // Some values may be known before the row is loaded; a slot found here is answered without
    // fulfilling the fault.
    for (const auto &[s, v] : known_)
        if (s == slot)
            return v;
    fulfil();
    return current_[slot];
}

// Tries a stored slot first, then a derived value, then a to-one whose key is stored at the other
// end, which comes back as the related object's id. To-many and unknown names give a null value
// instead of stopping the program, unlike setValue().
Value Object::value(const QString &key) const
{
    const int slot = entity_->slotOf(key);
    if (slot >= 0)
        return slotValue(slot);
    if (const auto *derived = entity_->derivedNamed(key))
        return (*derived)(*this);
    if (const RelationshipDescription *r = entity_->relationshipNamed(key); r && !r->toMany) {
        if (ObjectPtr o = relatedObject(*r))
            return Value(o->objectID());
    }
    return Value();
}

void Object::setValue(const QString &key, const Value &value)
{
    const int slot = entity_->slotOf(key);
    // Relationship keys have slots too but are refused here: they go through setObject(), which
    // keeps one-to-one partners in step.
    if (slot < 0 || !entity_->slotAttribute(slot))
        foundation::fatalError(QStringLiteral("%1 has no attribute %2").arg(entity_->name(), key));
    setSlotValue(slot, value);
}

void Object::setSlotValue(int slot, const Value &value)
{
    if (deleted_)
        return;
    if (fault_)
        fulfil();
    // Setting what is already there leaves the object clean. The kind is compared as well, so a
    // value that compares equal but is of another kind still counts as a change.
    if (Value::compare(current_[slot], value) == 0 && current_[slot].kind() == value.kind())
        return;
    current_[slot] = value;
    markChanged(slot);
}

void Object::markChanged(int slot)
{
    // Taken before the bit is set, so the context hears of the first edit alone: editing slots 3
    // and 5 takes dirty_ from 0 to 8 to 40, and just the first step starts from zero.
    const bool wasClean = dirty_ == 0;
    dirty_ |= std::uint64_t(1) << slot;
    // Inserted objects are tracked from the start; others join the changes on their first edit.
    if (wasClean && !inserted_)
        if (auto ctx = context_.lock())
            ctx->noteChanged(*this);
}

Value Object::valueForKeyPath(const QStringList &keys) const
{
    const Object *o = this;
    // Keeps the object that o points at alive until the next step has been looked up from it.
    ObjectPtr hold;
    for (int i = 0; i < keys.size(); ++i) {
        if (i == keys.size() - 1)
            return o->value(keys[i]);
        const RelationshipDescription *r = o->entity_->relationshipNamed(keys[i]);
        if (!r || r->toMany)
            return Value();
        hold = o->relatedObject(*r);
        if (!hold)
            return Value();
        o = hold.get();
    }
    return Value();
}

ObjectPtr Object::relatedObject(const RelationshipDescription &r) const
{
    auto ctx = context_.lock();
    if (!ctx)
        return nullptr;
    if (r.storesForeignKey) {
        const ObjectID target = slotValue(r.slot).toObjectID();
        if (target.isNull())
            return nullptr;
        return ctx->existingObject(target);
    }
    // This end stores no key, so the partner is the object whose key holds this id.
    auto owners = ctx->objectsReferencing(*r.inverse, id_);
    return owners.empty() ? nullptr : owners.front();
}

ObjectPtr Object::object(const QString &toOneKey) const
{
    const RelationshipDescription *r = entity_->relationshipNamed(toOneKey);
    if (!r || r->toMany)
        foundation::fatalError(QStringLiteral("%1 has no to-one relationship %2").arg(entity_->name(), toOneKey));
    return relatedObject(*r);
}

void Object::setObject(const QString &toOneKey, const ObjectPtr &target)
{
    const RelationshipDescription *r = entity_->relationshipNamed(toOneKey);
    if (!r || r->toMany)
        foundation::fatalError(QStringLiteral("%1 has no to-one relationship %2").arg(entity_->name(), toOneKey));
    setRelated(*r, target, true);
}

void Object::setRelated(const RelationshipDescription &r, const ObjectPtr &target, bool maintainInverse)
{
    if (deleted_)
        return;
    if (target && target->contextRaw_ != contextRaw_)
        foundation::fatalError(QStringLiteral("%1.%2: the object belongs to another context").arg(entity_->name(), r.name));
    if (target && target->entity_ != r.destination)
        foundation::fatalError(QStringLiteral("%1.%2: expected a %3").arg(entity_->name(), r.name, r.destination->name()));
    auto ctx = context_.lock();
    if (r.storesForeignKey) {
        // One-to-one: the target leaves its previous owner.
        if (maintainInverse && target && ctx && r.inverse && !r.inverse->toMany)
            for (const auto &owner : ctx->objectsReferencing(r, target->id_))
                if (owner.get() != this)
                    owner->setSlotValue(r.slot, Value());
        // Set after any earlier owner has let go, so two objects do not hold the same one-to-one
        // target.
        setSlotValue(r.slot, target ? Value(target->id_) : Value());
        return;
    }
    // The key lives at the other end (one-to-one stored there).
    if (!ctx)
        return;
    // Say b1 points here and the new target is b2: b1's key is cleared, then b2's is set to this
    // object, replacing whatever it held. A null target stops after the clearing.
    for (const auto &owner : ctx->objectsReferencing(*r.inverse, id_))
        if (owner != target)
            owner->setSlotValue(r.inverse->slot, Value());
    // The target's end stores the key, so this call takes the branch above and goes no deeper.
    if (target)
        target->setRelated(*r.inverse, shared_from_this(), true);
}

std::vector<ObjectPtr> Object::objects(const QString &toManyKey) const
{
    const RelationshipDescription *r = entity_->relationshipNamed(toManyKey);
    if (!r || !r->toMany)
        foundation::fatalError(QStringLiteral("%1 has no to-many relationship %2").arg(entity_->name(), toManyKey));
    // With the context gone the members cannot be looked up, and the result is the same empty list
    // as for an object that has none.
    auto ctx = context_.lock();
    if (!ctx)
        return {};
    return ctx->objectsReferencing(*r->inverse, id_);
}

std::int64_t Object::countOfObjects(const QString &toManyKey) const
{
    const RelationshipDescription *r = entity_->relationshipNamed(toManyKey);
    if (!r || !r->toMany)
        foundation::fatalError(QStringLiteral("%1 has no to-many relationship %2").arg(entity_->name(), toManyKey));
    auto ctx = context_.lock();
    if (!ctx)
        return 0;
    return ctx->countReferencing(*r->inverse, id_);
}

void Object::addObject(const QString &toManyKey, const ObjectPtr &member)
{
    const RelationshipDescription *r = entity_->relationshipNamed(toManyKey);
    if (!r || !r->toMany)
        foundation::fatalError(QStringLiteral("%1 has no to-many relationship %2").arg(entity_->name(), toManyKey));
    // The member's to-one key is what changes, so adding also moves: a member that held id 4 and
    // is added to object 7 then holds 7 and is no longer among the members of 4.
    if (member)
        member->setRelated(*r->inverse, shared_from_this(), true);
}

void Object::removeObject(const QString &toManyKey, const ObjectPtr &member)
{
    const RelationshipDescription *r = entity_->relationshipNamed(toManyKey);
    if (!r || !r->toMany)
        foundation::fatalError(QStringLiteral("%1 has no to-many relationship %2").arg(entity_->name(), toManyKey));
    // A member that belongs elsewhere is left alone: removing from object 4 one whose key is 7
    // changes nothing.
    if (member && member->slotValue(r->inverse->slot).toObjectID() == id_)
        member->setRelated(*r->inverse, nullptr, true);
}

}  // namespace objectstore
