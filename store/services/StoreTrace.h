/*
 * Prints store changes on the console as two lines, a fixed header and the record's own
 * description. Callers pick the header constant that fits the operation and pass it to print with
 * the record.
 */
#pragma once

#include "platform/foundation/Console.h"

#include <QString>

// The store's console trace: a header line, then the changed record's description.
namespace StoreTrace {
// The headers hold characters outside ASCII, hence the UTF-8 decoding in print.
inline constexpr const char *createList = "✅ create new list:";
inline constexpr const char *createListSettings = "✅ create new list settings:";
inline constexpr const char *createRepeatedTask = "✅ create repeated task:";
inline constexpr const char *createTemporaryTask = "⏱ create new temporary task (it isn't saved yet to database):";
inline constexpr const char *updateList = "⚠️ update list:";
inline constexpr const char *updateTask = "⚠️ update task:";
inline constexpr const char *updateListSettings = "⚠️ update list settings:";
inline constexpr const char *removeList = "❌ remove list:";
inline constexpr const char *removeTask = "❌ remove task:";
inline constexpr const char *removeListSettings = "❌ remove list settings:";

// Works for any type whose logDescription() gives something foundation::print accepts. The record
// is read during the call, so call it where the record may be read.
template <typename Record>
void print(const char *header, const Record &record)
{
    foundation::print(QString::fromUtf8(header));
    foundation::print(record.logDescription());
}
}  // namespace StoreTrace
