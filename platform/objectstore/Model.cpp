/*
 * Collects entities by chained calls, then turns them into a linked model whose stored properties
 * are reached by slot number. The builder calls record destinations and inverses as names, so
 * entities may refer to others declared later. finish() then works in passes over the entities: it
 * numbers them, resolves the names, decides which end of a relationship stores the key, and lays
 * out the slots, each pass using what the earlier ones settled. Declare everything before
 * finish(): a second call returns at once, so a late property gets no slot. versionHash() reads
 * the key placement and belongs after finish() too.
 */
#include "platform/objectstore/Model.h"

#include "platform/foundation/Fatal.h"
#include "platform/objectstore/Object.h"

#include <QCryptographicHash>

namespace objectstore {

EntityDescription &EntityDescription::attribute(const QString &name, AttributeType type, bool optional,
                                                Value defaultValue)
{
    AttributeDescription a;
    a.name = name;
    a.type = type;
    a.optional = optional;
    a.defaultValue = std::move(defaultValue);
    attributes_.push_back(std::move(a));
    return *this;
}

EntityDescription &EntityDescription::toOne(const QString &name, const QString &destination,
                                            const QString &inverse, DeleteRule rule, bool optional)
{
    RelationshipDescription r;
    r.name = name;
    r.destinationName = destination;
    r.inverseName = inverse;
    r.toMany = false;
    r.optional = optional;
    r.deleteRule = rule;
    relationships_.push_back(std::move(r));
    return *this;
}

EntityDescription &EntityDescription::toMany(const QString &name, const QString &destination,
                                             const QString &inverse, DeleteRule rule)
{
    RelationshipDescription r;
    r.name = name;
    r.destinationName = destination;
    r.inverseName = inverse;
    r.toMany = true;
    r.deleteRule = rule;
    relationships_.push_back(std::move(r));
    return *this;
}

EntityDescription &EntityDescription::derived(const QString &name, Derived compute)
{
    derived_.insert(name, std::move(compute));
    return *this;
}

// Looks the attribute up at once, so it must already have been declared, unlike the names of
// destinations and inverses, which wait for finish().
EntityDescription &EntityDescription::foldedCopy(const QString &attributeName)
{
    for (auto &a : attributes_) {
        if (a.name != attributeName)
            continue;
        if (a.type != AttributeType::string)
            foundation::fatalError(QStringLiteral("%1.%2 is not text and has no folded copy").arg(name_, attributeName));
        a.foldedCopy = true;
        return *this;
    }
    foundation::fatalError(QStringLiteral("%1 has no attribute %2 to fold").arg(name_, attributeName));
    return *this;
}

EntityDescription &EntityDescription::index(const QStringList &keys)
{
    indexes_.push_back(keys);
    return *this;
}

EntityDescription &EntityDescription::rowKeyIndex(const QStringList &keys)
{
    if (!rowKeyIndex_.isEmpty() || keys.isEmpty())
        foundation::fatalError(QStringLiteral("%1 has one row-key index, of at least one key").arg(name_));
    rowKeyIndex_ = keys;
    // Kept among the ordinary indexes as well, so it counts in versionHash(). rowKeyIndexName()
    // builds the same list again to get the name, so the two must stay alike: keys a and b give
    // _pk, a, b in both.
    indexes_.push_back(QStringList{QStringLiteral("_pk")} + keys);
    return *this;
}

QString EntityDescription::rowKeyIndexName() const
{
    return rowKeyIndex_.isEmpty() ? QString() : indexName(QStringList{QStringLiteral("_pk")} + rowKeyIndex_);
}

EntityDescription &EntityDescription::tally(const QStringList &keys)
{
    tallies_.push_back(keys);
    return *this;
}

EntityDescription &EntityDescription::objectClass(Factory factory)
{
    factory_ = std::move(factory);
    return *this;
}

const AttributeDescription *EntityDescription::attributeNamed(const QString &name) const
{
    for (const auto &a : attributes_)
        if (a.name == name)
            return &a;
    return nullptr;
}

const RelationshipDescription *EntityDescription::relationshipNamed(const QString &name) const
{
    for (const auto &r : relationships_)
        if (r.name == name)
            return &r;
    return nullptr;
}

const EntityDescription::Derived *EntityDescription::derivedNamed(const QString &name) const
{
    auto it = derived_.constFind(name);
    return it == derived_.constEnd() ? nullptr : &it.value();
}

// Gives -1 for whatever has no slot: unknown names, derived values, to-many relationships and a
// to-one whose key is stored at the other end. Before finish() that is the answer for all names.
int EntityDescription::slotOf(const QString &name) const
{
    return slots_.value(name, -1);
}

QString EntityDescription::slotName(int slot) const
{
    // A slot has an entry in one of the two lists and null in the other. The slot is not
    // range-checked, so it must come from slotOf() or lie below slotCount().
    if (slotAttributes_[slot])
        return slotAttributes_[slot]->name;
    return slotRelationships_[slot]->name;
}

std::shared_ptr<Object> EntityDescription::makeObject() const
{
    if (factory_)
        return factory_();
    return std::shared_ptr<Object>(new Object());
}

// The reference stays good while further entities are added, because the vector holds pointers to
// separately allocated descriptions and moves just those when it grows.
EntityDescription &Model::entity(const QString &name)
{
    for (auto &e : entities_)
        if (e->name() == name)
            return *e;
    entities_.push_back(std::make_unique<EntityDescription>(name));
    return *entities_.back();
}

const EntityDescription *Model::entityNamed(const QString &name) const
{
    for (const auto &e : entities_)
        if (e->name() == name)
            return e.get();
    return nullptr;
}

void Model::finish()
{
    if (finished_)
        return;
    finished_ = true;
    int index = 0;
    for (auto &e : entities_) {
        // Numbers follow the order of declaration, and the placement of one-to-one keys below
        // depends on them.
        e->model_ = this;
        e->index_ = index++;
    }
    // This runs to its end before keys are placed, because the next pass reads the resolved
    // inverse and destination of each relationship.
    for (auto &e : entities_) {
        for (auto &r : e->relationships_) {
            r.entity = e.get();
            r.destination = entityNamed(r.destinationName);
            if (!r.destination)
                foundation::fatalError(QStringLiteral("Model %1: %2.%3 names an unknown entity %4")
                                           .arg(name_, e->name(), r.name, r.destinationName));
            if (!r.inverseName.isEmpty()) {
                r.inverse = r.destination->relationshipNamed(r.inverseName);
                // Both ends must name each other: if tasks gives list as its inverse, list must
                // give tasks. Otherwise an edit at one end would look for its counterpart in the
                // wrong relationship.
                if (!r.inverse || r.inverse->inverseName != r.name)
                    foundation::fatalError(QStringLiteral("Model %1: %2.%3 has no matching inverse %4")
                                               .arg(name_, e->name(), r.name, r.inverseName));
            }
        }
    }
    // A to-one with no inverse, or with a to-many one, stores its own key. In a one-to-one pair
    // between entities 0 and 2 the end on entity 0 stores it; with both ends on the same entity it
    // is the end whose name sorts first. Changing the order of declaration can therefore move a
    // key to another table.
    for (auto &e : entities_) {
        for (auto &r : e->relationships_) {
            if (r.toMany) {
                // A to-many stores nothing itself: its members are found by the to-one key they
                // hold, so without such an inverse there would be nothing to search by.
                if (!r.inverse || r.inverse->toMany)
                    foundation::fatalError(QStringLiteral("Model %1: to-many %2.%3 needs a to-one inverse")
                                               .arg(name_, e->name(), r.name));
                continue;
            }
            // One-to-one: the key lives in the table of the entity declared first.
            if (!r.inverse || r.inverse->toMany)
                r.storesForeignKey = true;
            else
                r.storesForeignKey = e->index() < r.destination->index()
                                     || (e.get() == r.destination && r.name < r.inverse->name);
        }
    }
    // Attributes take the first slots and stored to-one keys follow: three attributes and two keys
    // give slots 0 to 2 and 3 to 4, with a slotCount_ of 5. Both slot lists grow by one entry per
    // slot, null in one of them, so that a slot number indexes either.
    for (auto &e : entities_) {
        int slot = 0;
        for (auto &a : e->attributes_) {
            a.slot = slot++;
            e->slots_.insert(a.name, a.slot);
            e->slotAttributes_.push_back(&a);
            e->slotRelationships_.push_back(nullptr);
        }
        for (auto &r : e->relationships_) {
            if (!r.storesForeignKey)
                continue;
            r.slot = slot++;
            e->slots_.insert(r.name, r.slot);
            e->slotAttributes_.push_back(nullptr);
            e->slotRelationships_.push_back(&r);
            // The destination is one of this model's own entities, reached here through a pointer
            // to const. It learns which stored keys can point at it.
            const_cast<EntityDescription *>(r.destination)->incoming_.push_back(&r);
        }
        e->slotCount_ = slot;
        // Object marks changed slots as bits of a 64-bit mask, so slot 63 is the last that fits.
        if (slot > 64)
            foundation::fatalError(QStringLiteral("Model %1: %2 has more than 64 stored properties")
                                       .arg(name_, e->name()));
        for (const auto &k : e->rowKeyIndex_)
            if (e->slotOf(k) < 0)
                foundation::fatalError(QStringLiteral("Model %1: %2 has no stored key %3 to index").arg(name_, e->name(), k));
        // Counts are looked up by equality, which holds for whole numbers exactly.
        for (const auto &keys : e->tallies_)
            for (const auto &k : keys) {
                const int s = e->slotOf(k);
                // A stored to-one has a slot but no attribute, and passes the check below because
                // its key is a whole number.
                const AttributeDescription *a = s >= 0 ? e->slotAttribute(s) : nullptr;
                if (s < 0 || (a && a->type != AttributeType::boolean && a->type != AttributeType::int16
                              && a->type != AttributeType::int64))
                    foundation::fatalError(QStringLiteral("Model %1: %2 cannot tally %3").arg(name_, e->name(), k));
            }
    }
}

// Everything is added in the order of declaration, so reordering changes the hash as well. Default
// values, delete rules, inverse names and whether a relationship is optional are left out, so
// changing one of those alone keeps it. An index on a and b adds the text |i:a,b.
QString Model::versionHash() const
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const auto &e : entities_) {
        h.addData(e->name().toUtf8());
        for (const auto &a : e->attributes())
            h.addData(QStringLiteral("|%1:%2:%3%4").arg(a.name).arg(int(a.type)).arg(a.optional)
                          .arg(a.foldedCopy ? QStringLiteral(":f3") : QString())  // 3: with its trigram index
                          .toUtf8());
        for (const auto &r : e->relationships())
            h.addData(QStringLiteral("|%1>%2:%3").arg(r.name, r.destinationName).arg(r.storesForeignKey).toUtf8());
        for (const auto &i : e->indexes())
            h.addData(QStringLiteral("|i:%1").arg(i.join(',')).toUtf8());
        for (const auto &t : e->tallies())
            h.addData(QStringLiteral("|t:%1").arg(t.join(',')).toUtf8());
    }
    return QString::fromLatin1(h.result().toHex());
}

}  // namespace objectstore
