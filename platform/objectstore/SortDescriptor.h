#pragma once

#include <QString>

#include <vector>

namespace objectstore {

// How two values of a sort key compare: code-point order, or the user's collation ignoring case.
enum class Comparator { compare, localizedCaseInsensitive };

struct SortDescriptor {
    QString key;  // a key path, e.g. "list.name"
    bool ascending = true;
    Comparator comparator = Comparator::compare;

    SortDescriptor() = default;
    SortDescriptor(QString k, bool asc = true, Comparator c = Comparator::compare)
        : key(std::move(k)), ascending(asc), comparator(c) {}
};

}  // namespace objectstore

namespace objectstore {

class Value;
class Object;

// The orders a fetch's SQL gives, in memory: nil first ascending (last descending), ties by key.
int compareSortValues(const Value &a, const Value &b, Comparator comparator);
int compareObjects(const Object &a, const Object &b, const std::vector<SortDescriptor> &sorts);

}  // namespace objectstore
