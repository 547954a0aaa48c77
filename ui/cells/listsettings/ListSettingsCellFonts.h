#pragma once

#include "platform/kit/Font.h"

// The faces of the list-settings grid. Each reads the interface idiom when called, so a
// cell picks them up as it is loaded.
namespace listsettingsfonts {

// Captions and option texts.
kit::Font row();
// Muted subtitles under a caption.
kit::Font subtitle();
// The list's name in the editable title field.
kit::Font name();

}  // namespace listsettingsfonts
