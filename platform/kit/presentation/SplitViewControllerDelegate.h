#pragma once

#include <any>
#include <memory>

namespace kit {

class SplitViewController;
class ViewController;

class SplitViewControllerDelegate {
public:
    virtual ~SplitViewControllerDelegate() = default;
    // Asked first by show(); true means the delegate has shown the controller itself.
    virtual bool splitViewControllerShow(SplitViewController &splitViewController,
                                         const std::shared_ptr<ViewController> &viewController, const std::any &sender)
    {
        (void)splitViewController, (void)viewController, (void)sender;
        return false;
    }
    // Asked first by showDetailViewController().
    virtual bool splitViewControllerShowDetail(SplitViewController &splitViewController,
                                               const std::shared_ptr<ViewController> &viewController, const std::any &sender)
    {
        (void)splitViewController, (void)viewController, (void)sender;
        return false;
    }
};

}  // namespace kit
