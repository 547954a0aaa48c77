#pragma once

#include "platform/objectstore/DeleteRule.h"

#include <QString>

namespace objectstore {

class EntityDescription;

struct RelationshipDescription {
    QString name;
    QString destinationName;
    QString inverseName;
    bool toMany = false;
    bool optional = true;
    DeleteRule deleteRule = DeleteRule::nullify;

    // Resolved when the model is finished.
    const EntityDescription *entity = nullptr;
    const EntityDescription *destination = nullptr;
    const RelationshipDescription *inverse = nullptr;
    // A to-one whose key is a column of this entity's table; the other ends are found by query.
    bool storesForeignKey = false;
    int slot = -1;  // the column's slot when storesForeignKey
};

}  // namespace objectstore
