#pragma once

#include "platform/objectstore/EntityDescription.h"
#include "platform/objectstore/FetchRequest.h"

#include <QHash>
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

    // False when a part needs in-memory evaluation (a derived key, a to-many hop).
    bool addPredicate(const Predicate &p);
    bool addSorts(const std::vector<SortDescriptor> &sorts);

    QString selectText(bool withLimit) const;  // rows
    QString countText() const;
    const std::vector<Value> &bindings() const { return binds_; }

private:
    std::optional<QString> column(const QStringList &keys);
    std::optional<QString> compile(const Predicate::Node &n);

    const EntityDescription &root_;
    QStringList joins_;
    QHash<QString, QString> aliases_;
    QString where_;
    QString order_;
    std::vector<Value> binds_;
    std::vector<Value> whereBinds_;
};

}  // namespace objectstore
