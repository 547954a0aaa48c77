#include "platform/foundation/LibraryPart.h"

#include <QByteArray>

#include <climits>

#include <dlfcn.h>
#include <unistd.h>

namespace foundation {
namespace {

// The folder of the running program: the parts lie in lib/quillory beside its folder, both in the
// build tree (every program is one folder below the build's root) and where it is installed.
QByteArray partsFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    QByteArray program(path, qsizetype(length));
    program.truncate(program.lastIndexOf('/'));
    return program + "/../lib/quillory/";
}

}  // namespace

const void *openLibraryPart(const char *library, const char *entry, QString *error)
{
    // By full path: a name alone would be looked for on the run path of whatever calls dlopen,
    // which is the sanitisers' runtime in their builds.
    static const QByteArray folder = partsFolder();
    void *handle = ::dlopen((folder + library).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error)
            *error = QString::fromLocal8Bit(::dlerror());
        return nullptr;
    }
    using Entry = const void *(*)();
    const auto function = reinterpret_cast<Entry>(::dlsym(handle, entry));
    if (!function) {
        if (error)
            *error = QStringLiteral("%1 has no %2").arg(QLatin1String(library), QLatin1String(entry));
        return nullptr;
    }
    return function();
}

}  // namespace foundation
