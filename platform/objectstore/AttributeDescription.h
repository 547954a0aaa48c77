#pragma once

#include "platform/objectstore/AttributeType.h"
#include "platform/objectstore/Value.h"

#include <QString>

namespace objectstore {

struct AttributeDescription {
    QString name;
    AttributeType type = AttributeType::string;
    bool optional = true;
    Value defaultValue;   // written into new objects
    int slot = -1;        // position in an object's value vector
    // The store keeps a case- and diacritic-folded copy of this text in a column of its own,
    // kept current on every write, so "contains[cd]" compares without folding every row.
    bool foldedCopy = false;
};

}  // namespace objectstore
