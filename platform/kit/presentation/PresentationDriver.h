#pragma once

#include <functional>
#include <memory>

namespace kit {

class ViewController;

// Carries out present and dismiss (overlays inside the window, transitions). Without
// one installed, ViewController only records who presents whom.
class PresentationDriver {
public:
    virtual ~PresentationDriver() = default;
    virtual void present(const std::shared_ptr<ViewController> &presenter, const std::shared_ptr<ViewController> &presented,
                         bool animated, std::function<void()> completion) = 0;
    // `target` is the controller dismiss was called on.
    virtual void dismiss(const std::shared_ptr<ViewController> &target, bool animated, std::function<void()> completion) = 0;
};

}  // namespace kit
