#pragma once

#include "platform/kit/application/UserInterfaceIdiom.h"
#include "platform/kit/application/UserInterfaceStyle.h"

namespace kit {

// The environment a view is drawn in. The style here is always resolved (light or dark).
struct TraitCollection {
    UserInterfaceStyle userInterfaceStyle = UserInterfaceStyle::light;
    UserInterfaceIdiom userInterfaceIdiom = UserInterfaceIdiom::pad;
    double displayScale = 1.0;

    bool operator==(const TraitCollection &) const = default;
};

}  // namespace kit
