#pragma once

#include <memory>

namespace kit {

class ViewController;

// A container that shows one of a stack of view controllers (navigation controllers).
class NavigationContainer {
public:
    virtual ~NavigationContainer() = default;
    // The controller on screen: whatever the top of the stack presents, else the top itself;
    // nothing for an empty stack.
    virtual std::shared_ptr<ViewController> visibleViewController() const = 0;
};

}  // namespace kit
