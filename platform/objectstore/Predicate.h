#pragma once

#include "platform/objectstore/Value.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace objectstore {

class Object;

// A filter as an expression tree. It is compiled to parameterised SQL for fetches and evaluated
// in memory for pending changes and change tracking; both give the same answers.
//
// Semantics (shared by both paths): "==" and "!=" treat nil as a value (nil == nil holds);
// an ordering comparison with a nil side is false; "contains" on nil, or with an empty needle,
// is false; NOT negates. Key paths follow to-one relationships; a nil hop yields nil.
class Predicate {
public:
    enum class Kind { constant, comparison, conjunction, disjunction, negation };
    enum class Operator { equal, notEqual, less, lessOrEqual, greater, greaterOrEqual, contains };
    enum Option { caseInsensitive = 1, diacriticInsensitive = 2 };

    struct Node {
        Kind kind = Kind::constant;
        bool constant = true;
        QString keyPath;
        QStringList keys;  // keyPath split at "."
        Operator op = Operator::equal;
        Value value;
        int options = 0;
        std::vector<std::shared_ptr<const Node>> children;
    };

    Predicate();  // always true
    static Predicate constant(bool value);
    static Predicate comparison(const QString &keyPath, Operator op, const Value &value, int options = 0);
    static Predicate isNil(const QString &keyPath) { return comparison(keyPath, Operator::equal, Value()); }
    static Predicate notNil(const QString &keyPath) { return comparison(keyPath, Operator::notEqual, Value()); }
    static Predicate contains(const QString &keyPath, const QString &text,
                              int options = caseInsensitive | diacriticInsensitive)
    {
        return comparison(keyPath, Operator::contains, Value(text), options);
    }
    static Predicate andPredicate(const std::vector<Predicate> &parts);
    static Predicate orPredicate(const std::vector<Predicate> &parts);
    static Predicate notPredicate(const Predicate &inner);

    // Parses the familiar format text: comparisons (==, =, !=, <>, <, <=, =<, >, >=, =>,
    // CONTAINS[cd]) of a key path with %@, nil, true/false/YES/NO, a number or a quoted string;
    // AND/&&, OR/||, NOT/!, parentheses, TRUEPREDICATE/FALSEPREDICATE. Each %@ takes the next
    // argument; arguments are values, never text pasted into the query. A malformed format is a
    // programming error and stops the program.
    static Predicate format(const QString &text, const std::vector<Value> &arguments = {});

    bool evaluate(const Object &object) const;
    QString description() const;
    const Node &node() const { return *node_; }
    // Every key path the predicate reads.
    QStringList keyPaths() const;
    // The parts of a top-level AND; the predicate itself otherwise.
    std::vector<Predicate> conjuncts() const;
    // The same test, part for part (values equal and of the same kind).
    bool sameAs(const Predicate &other) const;

private:
    explicit Predicate(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

Predicate operator&&(const Predicate &a, const Predicate &b);
Predicate operator||(const Predicate &a, const Predicate &b);
Predicate operator!(const Predicate &a);

// Builder sugar: Key("isDone") == false && Key("list").isNil().
struct Key {
    QString path;
    explicit Key(QString p) : path(std::move(p)) {}
    Predicate operator==(const Value &v) const { return Predicate::comparison(path, Predicate::Operator::equal, v); }
    Predicate operator!=(const Value &v) const { return Predicate::comparison(path, Predicate::Operator::notEqual, v); }
    Predicate operator<(const Value &v) const { return Predicate::comparison(path, Predicate::Operator::less, v); }
    Predicate operator<=(const Value &v) const { return Predicate::comparison(path, Predicate::Operator::lessOrEqual, v); }
    Predicate operator>(const Value &v) const { return Predicate::comparison(path, Predicate::Operator::greater, v); }
    Predicate operator>=(const Value &v) const { return Predicate::comparison(path, Predicate::Operator::greaterOrEqual, v); }
    Predicate isNil() const { return Predicate::isNil(path); }
    Predicate notNil() const { return Predicate::notNil(path); }
    Predicate contains(const QString &text, int options = Predicate::caseInsensitive | Predicate::diacriticInsensitive) const
    {
        return Predicate::contains(path, text, options);
    }
};

// Evaluates one comparison on a value already read from an object (shared with the SQL functions).
bool evaluateComparison(const Value &lhs, Predicate::Operator op, const Value &rhs, int options);

}  // namespace objectstore
