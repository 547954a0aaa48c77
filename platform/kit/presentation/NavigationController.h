#pragma once

#include "platform/kit/presentation/NavigationContainer.h"
#include "platform/kit/presentation/ViewController.h"

#include <memory>
#include <vector>

namespace kit {

class NavigationBar;
class ViewPropertyAnimator;

// A stack of view controllers of which the top one is shown, under a navigation bar
// (which can be hidden). Push and pop slide the screens sideways when animated; the
// controllers involved hear will-appear / will-disappear as the move begins and
// did-appear / did-disappear when it ends. A move asked for while another runs makes
// the running one finish at once.
class NavigationController : public ViewController, public NavigationContainer {
public:
    NavigationController();
    // The root becomes a child once this controller is held by a shared pointer and used.
    explicit NavigationController(const std::shared_ptr<ViewController> &rootViewController);
    ~NavigationController() override;

    const std::vector<std::shared_ptr<ViewController>> &viewControllers() const { return stack_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> viewControllers, bool animated = false);
    std::shared_ptr<ViewController> topViewController() const;
    // The top controller, or what it (or this) presents.
    std::shared_ptr<ViewController> visibleViewController() const override;

    void pushViewController(const std::shared_ptr<ViewController> &viewController, bool animated);
    std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(const std::shared_ptr<ViewController> &viewController,
                                                                     bool animated);

    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    NavigationBar *navigationBar();

    bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }

    static constexpr double transitionDuration = 0.35;

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    // Moves from `from` to the current top; `pushing` decides the direction.
    void transition(const std::shared_ptr<ViewController> &from, std::vector<std::shared_ptr<ViewController>> removed,
                    bool pushing, bool animated);
    void finishRunningTransition();
    void layoutContent();
    void updateBar();
    QRectF contentFrame() const;
    bool isOnScreen() const;

    void adoptRoot();

    std::vector<std::shared_ptr<ViewController>> stack_;
    bool rootPending_ = false;
    NavigationBar *bar_ = nullptr;
    bool barHidden_ = false;
    std::shared_ptr<ViewPropertyAnimator> running_;
};

using NavigationControllerPtr = std::shared_ptr<NavigationController>;

}  // namespace kit
