#pragma once

#include <memory>

namespace kit {

class ViewController;

// A container that shows the selected one of several view controllers (tab bar controllers).
class TabBarContainer {
public:
    virtual ~TabBarContainer() = default;
    virtual std::shared_ptr<ViewController> selectedViewController() const = 0;
};

}  // namespace kit
