#include "modules/settings/settings/AppVersion.h"

namespace {
// Raised with each release.
constexpr const char *builtShortVersion = "0.1";
constexpr const char *builtBuild = "1";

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
