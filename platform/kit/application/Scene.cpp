/*
 * Builds a scene around the session it takes over, and defines its destructor.
 */
#include "platform/kit/application/Scene.h"

#include "platform/kit/application/SceneDelegate.h"

namespace kit {

Scene::Scene(SceneSession session)
    : session_(std::move(session))
{
}

Scene::~Scene() = default;

}  // namespace kit
