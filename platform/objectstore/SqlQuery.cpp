/*
 * Turns predicates, sort descriptors and key paths over one root entity into SQLite text with ?
 * places and the values bound to them. column() resolves each path and adds the joins it needs to
 * shared state, so everything must be added before a text is built, and pins must come before the
 * predicates they are to affect. When something cannot be expressed in SQL, the add calls report
 * failure instead of giving an approximate query. Values follow the order of the ? places, which
 * is why flags and condition keep separate lists.
 */
#include "platform/objectstore/SqlQuery.h"

#include "platform/objectstore/TextFolding.h"

#include <algorithm>

namespace objectstore {

// Identifiers cannot be bound as values, so they are written in quotes with inner quotes doubled:
// a"b becomes "a""b".
QString SqlQuery::quote(const QString &identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// _pk comes first and the slots follow in order, so slot i is result column i + 1.
QString SqlQuery::selectList(const EntityDescription &e, const QString &alias)
{
    QStringList cols{alias + QStringLiteral(".\"_pk\"")};
    for (int i = 0; i < e.slotCount(); ++i)
        cols << alias + QLatin1Char('.') + quote(e.slotName(i));
    return cols.join(QStringLiteral(", "));
}

// Walks the path one entity at a time and returns the SQL column it ends in. With list a to-one
// stored in the root table, list gives t."list" without a join, while list.name joins the
// destination, say as j1, and gives j1."name". An attribute in mid-path or a to-many relationship
// gives nullopt; a to-many join would repeat root rows.
std::optional<QString> SqlQuery::column(const QStringList &keys, const AttributeDescription **attribute,
                                        const RelationshipDescription **relationship)
{
    if (attribute)
        *attribute = nullptr;
    if (relationship)
        *relationship = nullptr;
    const EntityDescription *entity = &root_;
    QString alias = QStringLiteral("t");
    for (int i = 0; i < keys.size(); ++i) {
        const bool last = i == keys.size() - 1;
        const QString &key = keys[i];
        if (const AttributeDescription *a = entity->attributeNamed(key)) {
            if (!last)
                return std::nullopt;
            if (attribute)
                *attribute = a;
            // rootColumns_ gathers the columns read from the root table itself; rootText() uses it
            // to tell whether the row-key index holds them all.
            if (i == 0)
                rootColumns_.insert(key);
            return alias + QLatin1Char('.') + quote(key);
        }
        const RelationshipDescription *rel = entity->relationshipNamed(key);
        if (!rel || rel->toMany)
            return std::nullopt;
        if (i == 0 && rel->storesForeignKey)
            rootColumns_.insert(key);
        if (last && rel->storesForeignKey) {
            if (relationship)
                *relationship = rel;
            return alias + QLatin1Char('.') + quote(key);
        }
        // The prefix identifies the join, so list.name and list.color share one alias and the
        // second path adds no join.
        const QString prefix = QStringList(keys.mid(0, i + 1)).join(QLatin1Char('.'));
        QString next = aliases_.value(prefix);
        if (next.isEmpty()) {
            next = QStringLiteral("j%1").arg(aliases_.size() + 1);
            aliases_.insert(prefix, next);
            // The key lies on one side or the other: either this row names the related _pk, or the
            // related row names this one through the inverse. LEFT JOIN keeps rows with no related
            // object and gives NULL for the joined columns, which is how a nil hop yields nil.
            if (rel->storesForeignKey)
                joins_ << QStringLiteral("LEFT JOIN %1 %2 ON %2.\"_pk\" = %3.%4")
                              .arg(tableOf(*rel->destination), next, alias, quote(key));
            else
                joins_ << QStringLiteral("LEFT JOIN %1 %2 ON %2.%3 = %4.\"_pk\"")
                              .arg(tableOf(*rel->destination), next, quote(rel->inverse->name), alias);
        }
        entity = rel->destination;
        alias = next;
        if (last) {
            if (relationship)
                *relationship = rel;
            return alias + QStringLiteral(".\"_pk\"");
        }
    }
    // Reached only for an empty path; otherwise the last key has returned above.
    return std::nullopt;
}

// Values are appended to whereBinds_ as their ? is written, left to right, so text and values stay
// in step. A nullopt from one child fails the whole predicate.
std::optional<QString> SqlQuery::compile(const Predicate::Node &n)
{
    using K = Predicate::Kind;
    using Op = Predicate::Operator;
    switch (n.kind) {
    case K::constant:
        return n.constant ? QStringLiteral("1") : QStringLiteral("0");
    case K::comparison: {
        // A pinned equality compares the root's own foreign key instead of joining: with list.name
        // == "Work" pinned to 7, the test is t."list" = ? with 7 bound. Pinned without a key it is
        // 0, since no row can match.
        if (n.op == Op::equal && n.keys.size() == 2)
            for (const auto &p : pinned_)
                if (p.equality.relationship->name == n.keys[0] && p.equality.attribute->name == n.keys[1]
                    && p.equality.value == n.value && p.equality.value.kind() == n.value.kind()) {
                    if (!p.pk)
                        return QStringLiteral("0");
                    whereBinds_.push_back(Value(qint64(*p.pk)));
                    rootColumns_.insert(p.equality.relationship->name);
                    const QString key = QStringLiteral("t.") + quote(p.equality.relationship->name);
                    return QStringLiteral("(%1 = ? AND %1 IS NOT NULL)").arg(key);
                }
        const AttributeDescription *attribute = nullptr;
        // A text compared through its folded copy or its trigrams is not itself named.
        const QSet<QString> namedBefore = rootColumns_;
        const auto col = column(n.keys, &attribute);
        if (!col)
            return std::nullopt;
        const bool nil = n.value.isNil();
        switch (n.op) {
        case Op::equal:
            if (nil)
                return QStringLiteral("(%1 IS NULL)").arg(*col);
            whereBinds_.push_back(n.value);
            // Means what IS means for a value, NOT included, yet lets the planner search an index
            // through a join (a related object's key) instead of reading and sorting every row.
            return QStringLiteral("(%1 = ? AND %1 IS NOT NULL)").arg(*col);
        case Op::notEqual:
            if (nil)
                return QStringLiteral("(%1 IS NOT NULL)").arg(*col);
            whereBinds_.push_back(n.value);
            // IS NOT also holds for a NULL column against a value, so a nil attribute counts as
            // different, as in evaluateComparison.
            return QStringLiteral("(%1 IS NOT ?)").arg(*col);
        case Op::contains:
            if (n.value.kind() != Value::Kind::string)
                return QStringLiteral("0");
            if (attribute && attribute->foldedCopy
                && (n.options & Predicate::caseInsensitive) && (n.options & Predicate::diacriticInsensitive)) {
                // The row's text is folded already; the needle is folded here, once per query.
                rootColumns_ = namedBefore;
                const QString needle = TextFolding::fold(n.value.toString(), true, true);
                // instr() finds an empty needle in any text, so it must be ruled out here.
                if (needle.isEmpty())
                    return QStringLiteral("0");
                // The part before the first dot is t for the root, or a join's alias such as j1.
                // Only a root column can use the trigram table, as its rowids are matched against
                // t."_pk". toUcs4() counts whole characters, where size() would count a surrogate
                // pair as two.
                const QString alias = col->left(col->indexOf(QLatin1Char('.')));
                // Three characters or more make at least one trigram: the index finds the rows
                // holding the text without reading the others. Its phrase is the text in
                // quotes, so nothing in it is query syntax.
                if (alias == QLatin1String("t") && needle.toUcs4().size() >= 3) {
                    QString phrase = needle;
                    phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                    whereBinds_.push_back(Value(QLatin1Char('"') + phrase + QLatin1Char('"')));
                    const QString trigrams = quote(trigramTableOf(root_, attribute->name));
                    rowsByKey_ = true;
                    return QStringLiteral("(t.\"_pk\" IN (SELECT rowid FROM %1 WHERE %1 MATCH ?))").arg(trigrams);
                }
                whereBinds_.push_back(Value(needle));
                if (alias == QLatin1String("t"))
                    rootColumns_.insert(foldedColumnOf(attribute->name));
                const QString folded = alias + QLatin1Char('.') + quote(foldedColumnOf(attribute->name));
                // COALESCE: a missing text contains nothing, also under NOT.
                return QStringLiteral("(COALESCE(instr(%1, ?), 0) > 0)").arg(folded);
            }
            whereBinds_.push_back(n.value);
            return QStringLiteral("os_contains(%1, ?, %2)").arg(*col).arg(n.options);
        default: {
            if (nil)
                return QStringLiteral("0");
            const char *op = n.op == Op::less ? "<" : n.op == Op::lessOrEqual ? "<=" : n.op == Op::greater ? ">" : ">=";
            whereBinds_.push_back(n.value);
            // Never NULL, so NOT keeps its plain meaning; the range term still uses an index.
            return QStringLiteral("(%1 %2 ? AND %1 IS NOT NULL)").arg(*col, QLatin1String(op));
        }
        }
    }
    case K::conjunction:
    case K::disjunction: {
        // Empty brackets are not valid SQL; the constants match evaluateNode.
        if (n.children.empty())
            return n.kind == K::conjunction ? QStringLiteral("1") : QStringLiteral("0");
        QStringList parts;
        for (const auto &c : n.children) {
            auto part = compile(*c);
            if (!part)
                return std::nullopt;
            parts << *part;
        }
        return QLatin1Char('(') + parts.join(n.kind == K::conjunction ? QStringLiteral(" AND ") : QStringLiteral(" OR "))
               + QLatin1Char(')');
    }
    case K::negation: {
        auto inner = compile(*n.children.front());
        if (!inner)
            return std::nullopt;
        return QStringLiteral("(NOT %1)").arg(*inner);
    }
    }
    return std::nullopt;
}

// Finds the equalities that pin() can take, anywhere in the tree, also under OR and NOT: a to-one
// stored in the root table, followed by an attribute. Nil is left out because list.name == nil
// also holds where list itself is nil, which a single key cannot express.
std::vector<SqlQuery::RelatedEquality> SqlQuery::relatedEqualities(const Predicate &p) const
{
    std::vector<RelatedEquality> out;
    std::vector<const Predicate::Node *> stack{&p.node()};
    while (!stack.empty()) {
        const Predicate::Node *n = stack.back();
        stack.pop_back();
        for (const auto &c : n->children)
            stack.push_back(c.get());
        if (n->kind != Predicate::Kind::comparison || n->op != Predicate::Operator::equal || n->keys.size() != 2
            || n->value.isNil())
            continue;
        const RelationshipDescription *r = root_.relationshipNamed(n->keys[0]);
        if (!r || r->toMany || !r->storesForeignKey)
            continue;
        const AttributeDescription *a = r->destination->attributeNamed(n->keys[1]);
        if (!a)
            continue;
        const bool known = std::any_of(out.begin(), out.end(), [&](const RelatedEquality &e) {
            return e.relationship == r && e.attribute == a && e.value == n->value && e.value.kind() == n->value.kind();
        });
        if (!known)
            out.push_back({r, a, n->value});
    }
    return out;
}

// Takes effect in later compile() calls only. One key stands for the equality, so at most one
// destination row may have that value; nullopt means none has it.
void SqlQuery::pin(const RelatedEquality &equality, std::optional<std::int64_t> pk)
{
    pinned_.push_back({equality, pk});
}

// A later call replaces the condition rather than adding to it, and on failure where_ and binds_
// keep their former content.
bool SqlQuery::addPredicate(const Predicate &p)
{
    whereBinds_.clear();
    auto w = compile(p.node());
    if (!w) {
        whereBinds_.clear();
        return false;
    }
    where_ = *w;
    binds_ = whereBinds_;
    return true;
}

bool SqlQuery::addSorts(const std::vector<SortDescriptor> &sorts)
{
    QStringList parts;
    for (const auto &s : sorts) {
        const auto col = column(s.key.split(QLatin1Char('.')));
        if (!col)
            return false;
        QString part = *col;
        if (s.comparator == Comparator::localizedCaseInsensitive)
            part += QStringLiteral(" COLLATE os_localized");
        part += s.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
        parts << part;
    }
    // The key ends every sort, so rows equal on all sort keys have a fixed order, the one
    // compareObjects gives, and LIMIT with OFFSET cuts consistent pages.
    parts << QStringLiteral("t.\"_pk\" ASC");
    order_ = parts.join(QStringLiteral(", "));
    return true;
}

bool SqlQuery::addSelect(const QStringList &keys)
{
    Selected s;
    const auto col = column(keys, &s.attribute, &s.relationship);
    if (!col)
        return false;
    s.column = *col;
    selected_.push_back(s);
    return true;
}

bool SqlQuery::addFlag(const Predicate &p)
{
    // compile() collects into whereBinds_; the flag's own values are kept apart.
    std::vector<Value> where;
    // After this swap compile() fills an empty whereBinds_; swapping back restores the old list
    // and leaves the flag's values in where.
    std::swap(where, whereBinds_);
    auto expression = compile(p.node());
    std::swap(where, whereBinds_);
    if (!expression)
        return false;
    // CASE: a NULL inside the test (a nil key) counts as no match, as it does in WHERE.
    flags_ << QStringLiteral("(CASE WHEN %1 THEN 1 ELSE 0 END)").arg(*expression);
    flagBinds_.insert(flagBinds_.end(), where.begin(), where.end());
    return true;
}

// Flags stand in the SELECT list, before WHERE, so their values come first. Only selectKeysText()
// writes the flags, so with the other texts this list fits only when no flag was added. Values for
// LIMIT and OFFSET, or for the lower bound in leastValueText(), follow it.
std::vector<Value> SqlQuery::bindings() const
{
    std::vector<Value> all = flagBinds_;
    all.insert(all.end(), binds_.begin(), binds_.end());
    return all;
}

void SqlQuery::useRowKeyIndex() { rowKeyIndex_ = true; }

QString SqlQuery::rootText() const
{
    QString sql = tableOf(root_) + QStringLiteral(" t");
    // The planner would find rows by key in the table itself, reading a page of whole rows per
    // row; the row-key index holds the same rows in a few narrow pages.
    if (rowKeyIndex_ && rowsByKey_ && !root_.rowKeyIndexKeys().isEmpty()) {
        const QStringList &covered = root_.rowKeyIndexKeys();
        // One column outside the index would send each row back to the table, so the hint is given
        // only when all are covered.
        if (std::all_of(rootColumns_.begin(), rootColumns_.end(), [&](const QString &c) { return covered.contains(c); }))
            sql += QStringLiteral(" INDEXED BY ") + quote(root_.rowKeyIndexName());
    }
    return sql;
}

QString SqlQuery::fromText() const
{
    QString sql = QStringLiteral(" FROM ") + rootText();
    for (const auto &j : joins_)
        sql += QLatin1Char(' ') + j;
    if (!where_.isEmpty())
        sql += QStringLiteral(" WHERE ") + where_;
    return sql;
}

QString SqlQuery::selectKeysText(bool withLimit) const
{
    QStringList cols{QStringLiteral("t.\"_pk\"")};
    for (const auto &s : selected_)
        cols << s.column;
    cols << flags_;
    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + fromText();
    if (!order_.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order_;
    if (withLimit)
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
    return sql;
}

QString SqlQuery::selectText(bool withLimit) const
{
    QString sql = QStringLiteral("SELECT ") + selectList(root_) + QStringLiteral(" FROM ") + tableOf(root_)
                  + QStringLiteral(" t");
    for (const auto &j : joins_)
        sql += QLatin1Char(' ') + j;
    if (!where_.isEmpty())
        sql += QStringLiteral(" WHERE ") + where_;
    if (!order_.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order_;
    if (withLimit)
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
    return sql;
}

// The attribute is a column of the root table, not a path. NULL counts as one distinct value and
// sorts first.
QString SqlQuery::distinctText(const QString &attribute) const
{
    const QString col = QStringLiteral("t.") + quote(attribute);
    QString sql = QStringLiteral("SELECT DISTINCT ") + col + QStringLiteral(" FROM ") + tableOf(root_) + QStringLiteral(" t");
    for (const auto &j : joins_)
        sql += QLatin1Char(' ') + j;
    if (!where_.isEmpty())
        sql += QStringLiteral(" WHERE ") + where_;
    return sql + QStringLiteral(" ORDER BY ") + col;
}

QString SqlQuery::leastValueText(const QString &attribute, bool atOrAfter) const
{
    const QString col = QStringLiteral("t.") + quote(attribute);
    QString sql = QStringLiteral("SELECT ") + col + QStringLiteral(" FROM ") + tableOf(root_) + QStringLiteral(" t");
    for (const auto &j : joins_)
        sql += QLatin1Char(' ') + j;
    sql += QStringLiteral(" WHERE ");
    if (!where_.isEmpty())
        sql += QLatin1Char('(') + where_ + QStringLiteral(") AND ");
    // NULL sorts first, so without this LIMIT 1 would return it whenever a matching row lacks a
    // value.
    sql += col + QStringLiteral(" IS NOT NULL");
    if (atOrAfter)
        sql += QStringLiteral(" AND ") + col + QStringLiteral(" >= ?");
    return sql + QStringLiteral(" ORDER BY ") + col + QStringLiteral(" LIMIT 1");
}

std::optional<QString> SqlQuery::groupCountText(const SortDescriptor &sort, Selected *column)
{
    // Resolved before fromText() runs, as this may add the join that text must include. GROUP BY 1
    // means the first result column, and rows where it is NULL form a group of their own.
    const auto col = this->column(sort.key.split(QLatin1Char('.')), &column->attribute, &column->relationship);
    if (!col)
        return std::nullopt;
    column->column = *col;
    return QStringLiteral("SELECT ") + *col + QStringLiteral(", COUNT(*)") + fromText() + QStringLiteral(" GROUP BY 1 ORDER BY 1 ")
           + (sort.ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
}

// The joins are to-one, so they do not multiply rows and COUNT(*) counts root objects.
QString SqlQuery::countText() const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + tableOf(root_) + QStringLiteral(" t");
    for (const auto &j : joins_)
        sql += QLatin1Char(' ') + j;
    if (!where_.isEmpty())
        sql += QStringLiteral(" WHERE ") + where_;
    return sql;
}

}  // namespace objectstore
