/*
 * Hands the scene manifest a factory, so a SceneDelegate is built when the factory is called, not
 * when install() runs.
 */
#include "app/SceneManifestEntries.h"

#include "platform/kit/application/SceneManifest.h"
#include "app/SceneDelegate.h"

namespace SceneManifestEntries {

void install()
{
    kit::SceneManifest::shared().registerConfiguration(QStringLiteral("Default Configuration"),
                                                       [] { return std::make_shared<SceneDelegate>(); });
}

}  // namespace SceneManifestEntries
