/*
 * Groups an identifier, a role and a configuration; the role defaults to
 * windowApplicationSessionRole.
 */
#pragma once

#include "platform/kit/SceneConfiguration.h"

#include <QString>

namespace kit {

struct SceneSession {
    QString persistentIdentifier;
    QString role = windowApplicationSessionRole;
    SceneConfiguration configuration;
};

}  // namespace kit
