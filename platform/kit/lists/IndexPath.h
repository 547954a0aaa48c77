/*
 * Names one row or item by section and row. It compares by section first, so ordered sets and maps
 * keyed by it run from the top of a list to its bottom, and it hashes the same way for Qt and
 * standard containers.
 */
#pragma once

#include <QDebug>
#include <QHashFunctions>

#include <compare>
#include <functional>

namespace kit {

// A row (or item) in a section of a table or collection view.
struct IndexPath {
    int section = 0;
    int row = 0;

    int item() const { return row; }
    static IndexPath forRow(int row, int section) { return {section, row}; }
    static IndexPath forItem(int item, int section) { return {section, item}; }

    bool operator==(const IndexPath &) const = default;
    // Compares members in the order they are declared, so {0, 9} sorts before {1, 0}.
    auto operator<=>(const IndexPath &) const = default;
};

inline size_t qHash(const IndexPath &p, size_t seed = 0)
{
    return qHashMulti(seed, p.section, p.row);
}

inline QDebug operator<<(QDebug d, const IndexPath &p)
{
    QDebugStateSaver saver(d);
    d.nospace() << "[" << p.section << ", " << p.row << "]";
    return d;
}

}  // namespace kit

template <>
struct std::hash<kit::IndexPath> {
    size_t operator()(const kit::IndexPath &p) const noexcept { return qHash(p); }
};
