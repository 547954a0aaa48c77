#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

namespace kit {

class SceneDelegate;

// The program's scene configurations by name, each with the factory of its scene delegate.
class SceneManifest {
public:
    using DelegateFactory = std::function<std::shared_ptr<SceneDelegate>()>;

    static SceneManifest &shared();

    void registerConfiguration(const QString &name, DelegateFactory factory);
    bool contains(const QString &name) const;
    // Nothing for an unknown name.
    std::shared_ptr<SceneDelegate> makeDelegate(const QString &name) const;
    void clear();

private:
    SceneManifest() = default;
    mutable std::mutex mutex_;
    QHash<QString, DelegateFactory> entries_;
};

}  // namespace kit
