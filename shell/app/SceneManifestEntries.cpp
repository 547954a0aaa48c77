/*
 * Registers, under the name "Default Configuration", a factory that makes a new SceneDelegate each
 * time it is called.
 */
#include "shell/app/SceneManifestEntries.h"

#include "platform/kit/SceneManifest.h"
#include "shell/app/SceneDelegate.h"

namespace SceneManifestEntries {

void install()
{
    kit::SceneManifest::shared().registerConfiguration(QStringLiteral("Default Configuration"),
                                                       [] { return std::make_shared<SceneDelegate>(); });
}

}  // namespace SceneManifestEntries
