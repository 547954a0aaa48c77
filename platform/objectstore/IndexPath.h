/*
 * Addresses a row by its section, with comparison and debug printing.
 */
#pragma once

#include <QDebug>

namespace objectstore {

struct IndexPath {
    int section = 0;
    int row = 0;

    bool operator==(const IndexPath &) const = default;
    // Declaration order makes section decide before row: {0, 9} sorts before {1, 0}.
    auto operator<=>(const IndexPath &) const = default;
};

inline QDebug operator<<(QDebug d, const IndexPath &p)
{
    return d << "[" << p.section << "," << p.row << "]";
}

}  // namespace objectstore
