/*
 * Fades views in by setting them transparent and queuing five timed steps that raise their alpha,
 * all sharing one list of targets.
 */
#include "platform/kit/lists/RowFade.h"

#include "platform/dispatch/Queue.h"

#include <memory>

namespace kit {

void RowFade::fadeIn(const std::vector<View *> &views, QObject *owner, const unsigned *generation)
{
    if (views.empty())
        return;
    auto targets = std::make_shared<std::vector<QPointer<View>>>();
    for (View *v : views) {
        v->setAlpha(0);
        targets->push_back(v);
    }
    const unsigned started = *generation;
    QPointer<QObject> guard(owner);
    constexpr int steps = 5;
    for (int i = 1; i <= steps; ++i) {
        const double alpha = double(i) / steps;
        // The steps fall 0.05 s apart, from alpha 0.2 to 1.
        dispatch::Queue::main().asyncAfter(duration * alpha, [targets, guard, generation, started, alpha] {
            if (!guard)
                return;
            // The counter lives in the owner, so it may be read only after the guard above.
            const double shown = *generation == started ? alpha : 1.0;
            for (const auto &v : *targets) {
                if (v)
                    v->setAlpha(shown);
            }
            // With the list empty, the steps still queued do nothing.
            if (shown == 1.0)
                targets->clear();
        });
    }
}

}  // namespace kit
