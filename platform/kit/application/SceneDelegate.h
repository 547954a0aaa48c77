/*
 * Declares the callbacks for a scene's connection, activity and URLs, with empty bodies so that a
 * delegate overrides just what it needs. A Scene owns its delegate, so a delegate that stores the
 * scene it is handed should hold it weakly, or the two keep each other alive.
 */
#pragma once

#include "platform/kit/application/OpenURLContext.h"
#include "platform/kit/application/Scene.h"
#include "platform/kit/application/SceneConnectionOptions.h"
#include "platform/kit/application/SceneSession.h"

#include <QList>

#include <memory>

namespace kit {

class Window;

// Hears the life of one scene. A window scene's delegate keeps its window.
class SceneDelegate {
public:
    virtual ~SceneDelegate() = default;

    // Null until assigned. The delegate shares ownership, so the window lives at least as long as
    // this pointer holds it.
    std::shared_ptr<Window> window;

    virtual void willConnectTo(const std::shared_ptr<Scene> &scene, const SceneSession &session,
                               const SceneConnectionOptions &connectionOptions)
    {
        Q_UNUSED(scene) Q_UNUSED(session) Q_UNUSED(connectionOptions)
    }
    virtual void sceneDidDisconnect(const std::shared_ptr<Scene> &scene) { Q_UNUSED(scene) }
    virtual void sceneDidBecomeActive(const std::shared_ptr<Scene> &scene) { Q_UNUSED(scene) }
    virtual void sceneWillResignActive(const std::shared_ptr<Scene> &scene) { Q_UNUSED(scene) }
    virtual void sceneWillEnterForeground(const std::shared_ptr<Scene> &scene) { Q_UNUSED(scene) }
    virtual void sceneDidEnterBackground(const std::shared_ptr<Scene> &scene) { Q_UNUSED(scene) }
    // Takes URLs apart from connecting; those known at connection time have their place in
    // connectionOptions.
    virtual void openURLContexts(const std::shared_ptr<Scene> &scene, const QList<OpenURLContext> &urlContexts)
    {
        Q_UNUSED(scene) Q_UNUSED(urlContexts)
    }
};

}  // namespace kit
