/*
 * Maps configuration names to factories and builds a scene delegate on request. One mutex guards
 * the table, so a name can be registered and looked up from different threads.
 */
#include "platform/kit/application/SceneManifest.h"

#include "platform/kit/application/SceneDelegate.h"

namespace kit {

SceneManifest &SceneManifest::shared()
{
    static SceneManifest manifest;
    return manifest;
}

void SceneManifest::registerConfiguration(const QString &name, DelegateFactory factory)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Registering a name again replaces its factory.
    entries_.insert(name, std::move(factory));
}

bool SceneManifest::contains(const QString &name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.contains(name);
}

std::shared_ptr<SceneDelegate> SceneManifest::makeDelegate(const QString &name) const
{
    DelegateFactory factory;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // An unknown name yields an empty function, hence the null result below. The factory runs
        // outside the lock and may use the manifest itself.
        factory = entries_.value(name);
    }
    return factory ? factory() : nullptr;
}

void SceneManifest::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
}

}  // namespace kit
