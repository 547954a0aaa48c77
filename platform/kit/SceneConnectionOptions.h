/*
 * Bundles a list of URLs, each with its own open options.
 */
#pragma once

#include "platform/kit/OpenURLContext.h"

#include <QList>

namespace kit {

struct SceneConnectionOptions {
    QList<OpenURLContext> urlContexts;
};

}  // namespace kit
