#pragma once

#include "platform/objectstore/EntityDescription.h"
#include "platform/objectstore/FetchRequest.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace objectstore {

// Compiles a fetch request of one entity to SQL text with positional parameters. Values are
// always parameters; only identifiers from the model reach the text.
class SqlQuery {
public:
    explicit SqlQuery(const EntityDescription &root) : root_(root) {}

    static QString quote(const QString &identifier);
    static QString tableOf(const EntityDescription &e) { return quote(e.name()); }
    // "t"."_pk", "t"."a", ... for every slot of the entity.
    static QString selectList(const EntityDescription &e, const QString &alias = QStringLiteral("t"));
    // The column holding the folded copy of a text attribute (unquoted).
    static QString foldedColumnOf(const QString &attribute) { return QStringLiteral("_folded_") + attribute; }
    // The table holding a tally's counts (unquoted): one row per combination of the keys' values
    // (columns named as the keys) with its number of rows in "_n".
    static QString tallyTableOf(const EntityDescription &e, const QStringList &keys)
    {
        return QStringLiteral("_tally_") + e.name() + QLatin1Char('_') + keys.join(QLatin1Char('_'));
    }
    // The trigram index of a folded copy (unquoted): its rowid is the row's "_pk", its one
    // column "text" the folded text. Searches for three or more characters read it.
    static QString trigramTableOf(const EntityDescription &e, const QString &attribute)
    {
        return QStringLiteral("_trigrams_") + e.name() + QLatin1Char('_') + attribute;
    }

    // The comparisons "relationship.attribute == value" of `p` (a to-one relationship whose key
    // the root's table holds), each once, so a caller can look up the related rows first.
    struct RelatedEquality {
        const RelationshipDescription *relationship = nullptr;
        const AttributeDescription *attribute = nullptr;
        Value value;
    };
    std::vector<RelatedEquality> relatedEqualities(const Predicate &p) const;
    // The one related row (its "_pk", or none when no row has the value) such a comparison can
    // mean: it compiles to a test of the root's own key column, which its indexes can order by.
    void pin(const RelatedEquality &equality, std::optional<std::int64_t> pk);

    // False when a part needs in-memory evaluation (a derived key, a to-many hop).
    bool addPredicate(const Predicate &p);
    bool addSorts(const std::vector<SortDescriptor> &sorts);
    // One more column of selectKeysText: the value a key path gives (false when it needs memory).
    struct Selected {
        QString column;
        const AttributeDescription *attribute = nullptr;        // the path ends at an attribute
        const RelationshipDescription *relationship = nullptr;  // or at a to-one relationship
    };
    bool addSelect(const QStringList &keys);
    const std::vector<Selected> &selected() const { return selected_; }
    // One more column of selectKeysText after the selected ones: 1 where the row matches `p`,
    // else 0 (false when `p` needs memory).
    bool addFlag(const Predicate &p);
    int flagCount() const { return int(flags_.size()); }
    // "_pk", the selected columns and the flags of the rows, in the sort's order. Read from the
    // entity's row-key index when it is used (below), the rows are found by key and every column
    // of the root the text names is in it.
    QString selectKeysText(bool withLimit) const;
    // The file holds the entity's row-key index: selectKeysText may read it.
    void useRowKeyIndex();

    QString selectText(bool withLimit) const;  // rows
    QString countText() const;
    // The value of the sort's key and the number of rows holding it, per value, in the sort's
    // order; `column` is set to the key's column. Nothing when the key needs memory.
    std::optional<QString> groupCountText(const SortDescriptor &sort, Selected *column);
    // The distinct values of one column of the root entity, ascending.
    QString distinctText(const QString &attribute) const;
    // The least value of one column of the root entity, nil aside; with `atOrAfter`, the least
    // one not below one more parameter, bound after bindings(). An index on the column finds it
    // in one look-up.
    QString leastValueText(const QString &attribute, bool atOrAfter) const;
    // The values of the text's parameters, in their order (the flags' come first).
    std::vector<Value> bindings() const;

private:
    // `attribute`, when given, is set to the attribute the path ends at (else null).
    std::optional<QString> column(const QStringList &keys, const AttributeDescription **attribute = nullptr,
                                  const RelationshipDescription **relationship = nullptr);
    QString fromText() const;
    QString rootText() const;
    std::optional<QString> compile(const Predicate::Node &n);

    const EntityDescription &root_;
    QStringList joins_;
    QHash<QString, QString> aliases_;
    QString where_;
    QString order_;
    std::vector<Value> binds_;
    std::vector<Value> whereBinds_;
    std::vector<Selected> selected_;
    QStringList flags_;
    struct Pinned {
        RelatedEquality equality;
        std::optional<std::int64_t> pk;
    };
    std::vector<Pinned> pinned_;
    std::vector<Value> flagBinds_;
    // The root's columns the text names besides "_pk", whether the rows are found by key (a
    // trigram match), and whether the row-key index may be read.
    QSet<QString> rootColumns_;
    bool rowsByKey_ = false;
    bool rowKeyIndex_ = false;
};

}  // namespace objectstore
