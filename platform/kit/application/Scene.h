#pragma once

#include "platform/kit/application/SceneActivationState.h"
#include "platform/kit/application/SceneSession.h"

#include <QString>

#include <memory>

namespace kit {

class SceneDelegate;

// One instance of the program's interface, with its delegate.
class Scene : public std::enable_shared_from_this<Scene> {
public:
    explicit Scene(SceneSession session);
    virtual ~Scene();

    const SceneSession &session() const { return session_; }
    SceneActivationState activationState() const { return state_; }
    std::shared_ptr<SceneDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<SceneDelegate> delegate) { delegate_ = std::move(delegate); }
    const QString &title() const { return title_; }
    void setTitle(const QString &title) { title_ = title; }

    // Moved by the application as it becomes active, inactive or background.
    void setActivationState(SceneActivationState state) { state_ = state; }

private:
    SceneSession session_;
    SceneActivationState state_ = SceneActivationState::unattached;
    std::shared_ptr<SceneDelegate> delegate_;
    QString title_;
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace kit
