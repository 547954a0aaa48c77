/*
 * Numbers a scene's activation states, with -1 for one still unattached.
 */
#pragma once

namespace kit {

enum class SceneActivationState { unattached = -1, foregroundActive = 0, foregroundInactive = 1, background = 2 };

}  // namespace kit
