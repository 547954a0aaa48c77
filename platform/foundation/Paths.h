#pragma once

#include <QString>

namespace foundation {

// Where Quillory keeps its files. QUILLORY_HOME, when set, moves every one of them under it.
namespace Paths {
QString configDir();   // user defaults
QString dataDir();     // application data
QString stateDir();    // logs (analytics event log)
// The app-group container shared with the today widget: created per user with mode 0700.
QString appGroupContainer(const QString &groupIdentifier);
// For tests: an explicit root instead of the environment.
void setHomeOverride(const QString &root);
}  // namespace Paths

}  // namespace foundation
