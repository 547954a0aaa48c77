#pragma once

#include "platform/foundation/Uuid.h"

#include <QHashFunctions>
#include <QUuid>

#include <functional>
#include <utility>

// One row of a screen's sectioned data. Its identity is the identifier it was given when
// made: the payload takes no part in equality or hashing.
template <typename Payload>
struct Item {
    Payload data;
    QUuid identifier = foundation::makeUuid();

    explicit Item(Payload payload) : data(std::move(payload)) {}

    bool operator==(const Item &other) const { return identifier == other.identifier; }
};

template <typename Payload>
size_t qHash(const Item<Payload> &item, size_t seed = 0)
{
    return qHash(item.identifier, seed);
}

template <typename Payload>
struct std::hash<Item<Payload>> {
    size_t operator()(const Item<Payload> &item) const noexcept { return qHash(item.identifier); }
};
