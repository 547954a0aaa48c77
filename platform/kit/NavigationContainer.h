#pragma once

#include <memory>

namespace kit {

class ViewController;

// A container that shows one of a stack of view controllers (navigation controllers).
class NavigationContainer {
public:
    virtual ~NavigationContainer() = default;
    virtual std::shared_ptr<ViewController> visibleViewController() const = 0;
};

}  // namespace kit
