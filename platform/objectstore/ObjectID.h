#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace objectstore {

class EntityDescription;

// Identity of a stored (or pending) object: its entity and its row key. Pending inserts carry a
// negative key until their context saves them.
struct ObjectID {
    const EntityDescription *entity = nullptr;
    std::int64_t pk = 0;

    bool isNull() const { return entity == nullptr; }
    bool isTemporary() const { return pk < 0; }
    bool operator==(const ObjectID &) const = default;
};

struct ObjectIDHash {
    std::size_t operator()(const ObjectID &id) const noexcept
    {
        return std::hash<std::int64_t>()(id.pk) ^ (std::hash<const void *>()(id.entity) << 1);
    }
};

}  // namespace objectstore
