#pragma once

// The program's scene configurations: "Default Configuration" builds a SceneDelegate.
namespace SceneManifestEntries {
void install();
}
