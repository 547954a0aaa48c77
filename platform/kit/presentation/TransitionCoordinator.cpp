/*
 * Collects blocks that should animate together with a transition and runs them when it starts.
 * Blocks that arrive before transitionStarted wait in pending_; later ones go straight to
 * runAlongside, which wraps each in an animator for the shared context, or runs it at once when
 * there is nothing to animate. transitionEnded runs what still waits, then the completions. A
 * process-wide table of weak pointers lets a controller find its coordinator.
 */
#include "platform/kit/presentation/TransitionCoordinator.h"

#include "platform/kit/presentation/ViewController.h"
#include "platform/kit/views/ViewPropertyAnimator.h"

#include <map>

namespace kit {
namespace {
std::map<const ViewController *, std::weak_ptr<TransitionCoordinator>> &registry()
{
    static std::map<const ViewController *, std::weak_ptr<TransitionCoordinator>> r;
    return r;
}
}  // namespace

TransitionCoordinator::TransitionCoordinator(std::shared_ptr<TransitionContext> context)
    : context_(std::move(context))
{
}

bool TransitionCoordinator::animateAlongsideTransition(Block animation, Block completion)
{
    // Once ended, both blocks are dropped and false tells the caller that neither will run.
    if (ended_)
        return false;
    if (completion)
        completions_.push_back(std::move(completion));
    if (!animation)
        return true;
    if (started_)
        runAlongside(std::move(animation));
    else
        pending_.push_back(std::move(animation));
    return true;
}

void TransitionCoordinator::runAlongside(Block animation)
{
    const double duration = context_->transitionDuration();
    if (!context_->isAnimated() || duration <= 0 || context_->isComplete()) {
        animation(*this);
        return;
    }
    // The context gathers the animators and this object owns the context, so a strong capture
    // could close a reference cycle.
    std::weak_ptr<TransitionCoordinator> weak = weak_from_this();
    auto animator = ViewPropertyAnimator::create(duration, AnimationCurve::easeInOut, [weak, animation] {
        if (auto self = weak.lock())
            animation(*self);
    });
    context_->adoptAnimator(animator, false);
}

void TransitionCoordinator::transitionStarted()
{
    if (started_ || ended_)
        return;
    // Set before the loop, so a block that asks for a further animation has it run directly
    // instead of queued.
    started_ = true;
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto &p : pending)
        runAlongside(std::move(p));
}

void TransitionCoordinator::transitionEnded()
{
    if (ended_)
        return;
    // A transition that ended before its alongside animations began still applies them.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto &p : pending)
        p(*this);
    // Set after the waiting blocks, so a completion added by one of them is still collected below,
    // while the completions themselves can add nothing more.
    ended_ = true;
    auto completions = std::move(completions_);
    completions_.clear();
    for (auto &c : completions)
        c(*this);
}

void TransitionCoordinator::registerFor(const ViewController *vc, const std::shared_ptr<TransitionCoordinator> &coordinator)
{
    if (vc)
        registry()[vc] = coordinator;
}

void TransitionCoordinator::unregisterFor(const ViewController *vc, const TransitionCoordinator *coordinator)
{
    auto &r = registry();
    const auto it = r.find(vc);
    if (it == r.end())
        return;
    auto current = it->second.lock();
    // A newer coordinator registered for the same controller keeps its entry.
    if (!current || current.get() == coordinator)
        r.erase(it);
}

std::shared_ptr<TransitionCoordinator> TransitionCoordinator::lookup(const ViewController *vc)
{
    auto &r = registry();
    for (const ViewController *v = vc; v; v = v->parent().get()) {
        const auto it = r.find(v);
        if (it != r.end()) {
            // An expired entry does not end the search; the parent is asked next.
            if (auto c = it->second.lock())
                return c;
        }
    }
    return nullptr;
}

std::shared_ptr<TransitionCoordinator> ViewController::transitionCoordinator() const
{
    return TransitionCoordinator::lookup(this);
}

}  // namespace kit
