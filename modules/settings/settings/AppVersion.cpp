/*
 * Answers with the version and build compiled in through macros, unless a test has set an
 * override, which is a single static value shared by the whole process.
 */
#include "modules/settings/settings/AppVersion.h"

#include "QuilloryVersion.h"

namespace {
constexpr const char *builtShortVersion = QUILLORY_SHORT_VERSION;
constexpr const char *builtBuild = QUILLORY_BUILD_NUMBER;

std::optional<AppVersion> &override()
{
    static std::optional<AppVersion> version;
    return version;
}
}  // namespace

AppVersion AppVersion::current()
{
    if (override())
        return *override();
    return {QString::fromLatin1(builtShortVersion), QString::fromLatin1(builtBuild)};
}

void AppVersion::setCurrentForTesting(std::optional<AppVersion> version)
{
    override() = std::move(version);
}
