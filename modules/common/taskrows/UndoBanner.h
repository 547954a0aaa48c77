#pragma once

#include "platform/dispatch/WorkItem.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace kit {
class View;
class ViewPropertyAnimator;
}

// The undo banner of the task screens: a tick shows it, and it fades out a few seconds after the
// latest tick, or at once when asked. A show while it fades keeps it up.
class UndoBanner {
public:
    static constexpr double showFor = 5.0;
    static constexpr double fade = 0.4;

    UndoBanner();
    ~UndoBanner();
    UndoBanner(const UndoBanner &) = delete;
    UndoBanner &operator=(const UndoBanner &) = delete;

    void show(kit::View *container);
    void hide(kit::View *container, bool animated);

private:
    struct State {
        dispatch::WorkItemPtr hideLater;
        unsigned generation = 0;
        // The fade under way; the next one stops it, so the two never pull the alpha apart.
        std::shared_ptr<kit::ViewPropertyAnimator> fade;
    };
    static void hide(const std::shared_ptr<State> &state, QPointer<kit::View> container, bool animated);
    static void fadeTo(State &state, QPointer<kit::View> container, double alpha, double duration,
                       std::function<void(bool)> completion = {});
    std::shared_ptr<State> state_;
};
