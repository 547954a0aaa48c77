#pragma once

#include <QString>

namespace foundation {

// A library of the program's own that is opened when it is first needed rather than at start,
// so the system libraries behind it load only then. Found in lib/quillory/ beside the running
// program's folder; its entry, a function without arguments, returns the table of what it offers. Nothing,
// with the reason in `error`, when it cannot be opened. Never closed again.
const void *openLibraryPart(const char *library, const char *entry, QString *error = nullptr);

}  // namespace foundation
