#pragma once

namespace objectstore {

// What deleting an object does to the objects at the other end of one of its relationships.
enum class DeleteRule { nullify, cascade, deny, noAction };

}  // namespace objectstore
