#pragma once

namespace kit {

struct TraitCollection;
class ViewController;

// What a view tells the one that owns it as its root view, a view controller on a floor above:
// that it lays out, that its traits changed, and that it is going.
class ViewOwner {
public:
    virtual ViewController *controller() = 0;
    virtual void viewWillLayout() = 0;
    virtual void viewDidLayout() = 0;
    virtual void viewTraitsChanged(const TraitCollection &previous) = 0;
    virtual void viewDestroyed() = 0;

protected:
    ~ViewOwner() = default;
};

}  // namespace kit
