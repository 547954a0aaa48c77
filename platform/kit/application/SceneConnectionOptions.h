/*
 * Carries the URLs given to a scene as it connects.
 */
#pragma once

#include "platform/kit/application/OpenURLContext.h"

#include <QList>

namespace kit {

struct SceneConnectionOptions {
    QList<OpenURLContext> urlContexts;
};

}  // namespace kit
