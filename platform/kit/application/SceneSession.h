/*
 * Identifies one scene by identifier and role, together with its configuration.
 */
#pragma once

#include "platform/kit/application/SceneConfiguration.h"

#include <QString>

namespace kit {

struct SceneSession {
    QString persistentIdentifier;
    QString role = windowApplicationSessionRole;
    SceneConfiguration configuration;
};

}  // namespace kit
