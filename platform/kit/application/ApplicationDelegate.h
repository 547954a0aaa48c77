/*
 * Gives the launch, scene and termination callbacks default bodies, so that a delegate overrides
 * just the ones it needs. The launch callbacks answer true, a new scene gets a configuration
 * derived from its session, and the other callbacks do nothing.
 */
#pragma once

#include "platform/kit/application/SceneConfiguration.h"
#include "platform/kit/application/SceneConnectionOptions.h"
#include "platform/kit/application/SceneSession.h"

#include <QByteArray>
#include <QVariantMap>

#include <vector>

namespace kit {

// Application.h includes this header, so a forward declaration avoids a cycle; the callbacks take
// the application by reference and need no more.
class Application;

using LaunchOptions = QVariantMap;

// Hears the program's launch and life.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool willFinishLaunching(Application &application, const LaunchOptions &options)
    {
        Q_UNUSED(application) Q_UNUSED(options)
        return true;
    }
    virtual bool didFinishLaunching(Application &application, const LaunchOptions &options)
    {
        Q_UNUSED(application) Q_UNUSED(options)
        return true;
    }
    // The manifest entry a new scene is built from.
    virtual SceneConfiguration configurationForConnecting(Application &application, const SceneSession &session,
                                                          const SceneConnectionOptions &options)
    {
        // The role comes from the session instead of SceneConfiguration's own default, so a
        // session with another role keeps it.
        Q_UNUSED(application) Q_UNUSED(options)
        return SceneConfiguration{QStringLiteral("Default Configuration"), session.role};
    }
    virtual void didDiscardSceneSessions(Application &application, const std::vector<SceneSession> &sessions)
    {
        Q_UNUSED(application) Q_UNUSED(sessions)
    }
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(Application &application, const QByteArray &token)
    {
        Q_UNUSED(application) Q_UNUSED(token)
    }
    virtual void applicationWillTerminate(Application &application) { Q_UNUSED(application) }
};

}  // namespace kit
