/*
 * Moves the session it is given into the scene.
 */
#include "platform/kit/Scene.h"

#include "platform/kit/SceneDelegate.h"

namespace kit {

Scene::Scene(SceneSession session)
    : session_(std::move(session))
{
}

Scene::~Scene() = default;

}  // namespace kit
