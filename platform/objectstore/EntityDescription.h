#pragma once

#include "platform/objectstore/AttributeDescription.h"
#include "platform/objectstore/RelationshipDescription.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace objectstore {

class Object;
class Model;

// One entity of a model: typed attributes, relationships, derived keys, indexes and the class
// that stands for its objects.
class EntityDescription {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;
    using Derived = std::function<Value(const Object &)>;

    explicit EntityDescription(QString name) : name_(std::move(name)) {}
    EntityDescription(const EntityDescription &) = delete;
    EntityDescription &operator=(const EntityDescription &) = delete;

    const QString &name() const { return name_; }

    // Building (before Model::finish).
    EntityDescription &attribute(const QString &name, AttributeType type, bool optional = true,
                                 Value defaultValue = {});
    EntityDescription &toOne(const QString &name, const QString &destination, const QString &inverse,
                             DeleteRule rule = DeleteRule::nullify, bool optional = true);
    EntityDescription &toMany(const QString &name, const QString &destination, const QString &inverse,
                              DeleteRule rule = DeleteRule::nullify);
    // A read-only key computed from the object (usable in predicates, sorts and section keys,
    // evaluated in memory).
    EntityDescription &derived(const QString &name, Derived compute);
    EntityDescription &index(const QStringList &keys);
    // An index of the row key with these stored keys: a read that finds its rows by key (the
    // rows a trigram index matched) and reads nothing else of them takes their values from this
    // narrow index instead of the whole rows. It is one of indexes(), led by "_pk".
    EntityDescription &rowKeyIndex(const QStringList &keys);
    // Keeps the number of rows per combination of these keys' values (integer or boolean
    // attributes, stored to-one relationships) in the file, current on every write by triggers,
    // so such counts are read without visiting the rows.
    EntityDescription &tally(const QStringList &keys);
    // Keeps a folded copy of a string attribute declared before (see AttributeDescription).
    EntityDescription &foldedCopy(const QString &attributeName);
    EntityDescription &objectClass(Factory factory);

    // Lookup.
    const AttributeDescription *attributeNamed(const QString &name) const;
    const RelationshipDescription *relationshipNamed(const QString &name) const;
    const Derived *derivedNamed(const QString &name) const;
    int slotOf(const QString &name) const;  // attribute or stored to-one; -1 otherwise

    const std::deque<AttributeDescription> &attributes() const { return attributes_; }
    const std::deque<RelationshipDescription> &relationships() const { return relationships_; }
    const std::vector<QStringList> &indexes() const { return indexes_; }
    const std::vector<QStringList> &tallies() const { return tallies_; }
    // The keys of the row-key index after "_pk" (none declared: empty), and its name in the file.
    const QStringList &rowKeyIndexKeys() const { return rowKeyIndex_; }
    QString rowKeyIndexName() const;
    // The name in the file of an index of these keys.
    QString indexName(const QStringList &keys) const { return name_ + QLatin1Char('_') + keys.join(QLatin1Char('_')); }
    int slotCount() const { return slotCount_; }
    // The attribute or relationship behind a slot (exactly one is set).
    const AttributeDescription *slotAttribute(int slot) const { return slotAttributes_[slot]; }
    const RelationshipDescription *slotRelationship(int slot) const { return slotRelationships_[slot]; }
    QString slotName(int slot) const;
    std::shared_ptr<Object> makeObject() const;
    const Model *model() const { return model_; }
    int index() const { return index_; }
    // Relationships of other entities (and this one) whose stored key points at this entity.
    const std::vector<const RelationshipDescription *> &incomingKeys() const { return incoming_; }

private:
    friend class Model;

    QString name_;
    std::deque<AttributeDescription> attributes_;
    std::deque<RelationshipDescription> relationships_;
    QHash<QString, Derived> derived_;
    std::vector<QStringList> indexes_;
    std::vector<QStringList> tallies_;
    QStringList rowKeyIndex_;
    Factory factory_;

    const Model *model_ = nullptr;
    int index_ = -1;
    int slotCount_ = 0;
    std::vector<const AttributeDescription *> slotAttributes_;
    std::vector<const RelationshipDescription *> slotRelationships_;
    QHash<QString, int> slots_;
    std::vector<const RelationshipDescription *> incoming_;
};

}  // namespace objectstore
