#pragma once

namespace objectstore {

// Stored attribute types. Dates keep microseconds; Int16 values are kept as written.
enum class AttributeType { uuid, string, date, boolean, int16, int64 };

}  // namespace objectstore
