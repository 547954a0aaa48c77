#pragma once

#include "platform/kit/presentation/ModalPresentationStyle.h"
#include "platform/kit/presentation/NavigationItem.h"
#include "platform/kit/application/TraitCollection.h"
#include "platform/kit/application/UserInterfaceStyle.h"
#include "platform/kit/views/View.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kit {

class NavigationController;
class PresentationController;
class PresentationDriver;
class SplitViewController;
class TransitionCoordinator;
class ViewControllerTransitioningDelegate;

// Manages one view tree. The view is made on first use (loadView, then viewDidLoad).
// Appearance callbacks: a controller appears when its view enters a window on screen
// (or the window it is in comes on screen) and disappears when it leaves; each fires
// once per change (will, then did). A child appears and disappears with its parent, after
// it: parent will, child will, parent did, child did. A child whose view is added to an
// appeared parent's view appears then. Containers that manage their children's
// appearance themselves answer false to shouldAutomaticallyForwardAppearanceMethods and
// call beginAppearanceTransition / endAppearanceTransition.
class ViewController : public std::enable_shared_from_this<ViewController>, private ViewOwner {
public:
    enum class AppearanceState { disappeared, appearing, appeared, disappearing };

    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController &) = delete;
    ViewController &operator=(const ViewController &) = delete;

    // The view.
    View *view();
    View *viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return !view_.isNull(); }
    void loadViewIfNeeded() { (void)view(); }
    // Replaces the view (before it is loaded, from loadView, or later).
    void setView(View *view);

    const QString &title() const { return title_; }
    void setTitle(const QString &title);
    NavigationItem &navigationItem() { return navigationItem_; }

    // Appearance.
    AppearanceState appearanceState() const { return state_; }
    bool isAppeared() const { return state_ == AppearanceState::appeared; }
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }

    // Containment.
    void addChild(const std::shared_ptr<ViewController> &child);
    void removeFromParent();
    // addChild sends willMove(parent) and removeFromParent sends didMove(nullptr) by
    // themselves; the container sends the other two around its own moves.
    virtual void willMove(ViewController *parent) { Q_UNUSED(parent) }
    virtual void didMove(ViewController *parent) { Q_UNUSED(parent) }
    std::shared_ptr<ViewController> parent() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>> &children() const { return children_; }
    // The nearest controller up the parent chain (self excluded) that is a T.
    template <typename T>
    std::shared_ptr<T> nearestAncestor() const
    {
        for (auto p = parent(); p; p = p->parent()) {
            if (auto t = std::dynamic_pointer_cast<T>(p))
                return t;
        }
        return nullptr;
    }

    // Presentation. Carried out by the installed PresentationDriver.
    void present(const std::shared_ptr<ViewController> &viewController, bool animated,
                 std::function<void()> completion = nullptr);
    void dismiss(bool animated, std::function<void()> completion = nullptr);
    // Both look up the parent chain: a child of a presenting (or presented) controller
    // answers for it.
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;
    ModalPresentationStyle modalPresentationStyle() const { return modalStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { modalStyle_ = style; }
    bool isModalInPresentation() const { return modalInPresentation_; }
    void setModalInPresentation(bool modal) { modalInPresentation_ = modal; }
    std::shared_ptr<ViewControllerTransitioningDelegate> transitioningDelegate() const { return transitioningDelegate_.lock(); }
    void setTransitioningDelegate(const std::shared_ptr<ViewControllerTransitioningDelegate> &d) { transitioningDelegate_ = d; }
    // Made on first use (through the installed factory) so that a delegate can be set
    // before the controller is presented.
    std::shared_ptr<PresentationController> presentationController();
    std::shared_ptr<PresentationController> presentationControllerIfLoaded() const { return presentationController_; }
    void setPresentationController(std::shared_ptr<PresentationController> c) { presentationController_ = std::move(c); }
    using PresentationControllerFactory = std::function<std::shared_ptr<PresentationController>(ViewController &)>;
    static void setPresentationControllerFactory(PresentationControllerFactory factory);
    // The coordinator of the presentation running for this controller, if any.
    std::shared_ptr<TransitionCoordinator> transitionCoordinator() const;

    // The nearest navigation or split view controller up the parent chain.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<SplitViewController> splitViewController() const;

    // While a presentation moves this controller's view, it sends the appearance
    // callbacks itself and view-tree changes send none.
    bool appearanceHeldByTransition() const { return appearanceHeld_; }
    void setAppearanceHeldByTransition(bool held) { appearanceHeld_ = held; }

    // For the presentation machinery: records (or clears) that `presenter` presents `presented`.
    static void linkPresentation(const std::shared_ptr<ViewController> &presenter, const std::shared_ptr<ViewController> &presented);
    static void unlinkPresentation(const std::shared_ptr<ViewController> &presenter);
    static void setPresentationDriver(std::shared_ptr<PresentationDriver> driver);
    static std::shared_ptr<PresentationDriver> presentationDriver();

    // Traits.
    UserInterfaceStyle overrideUserInterfaceStyle() const { return overrideStyle_; }
    void setOverrideUserInterfaceStyle(UserInterfaceStyle style);
    TraitCollection traitCollection() const;

    // Runs right after every controller's viewDidLoad, process-wide (empty: none).
    using ViewDidLoadHook = std::function<void(ViewController &)>;
    static void setViewDidLoadHook(ViewDidLoadHook hook);

    // Called by the view tree when a view's place in a window changes (kit-internal).
    static void viewHierarchyDidChange(QWidget *subtree, bool wasOnScreen, bool isOnScreen);

protected:
    // Builds the view; the default is an empty View. An override calls setView().
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void traitCollectionDidChange(const TraitCollection &previous) { Q_UNUSED(previous) }

private:
    // The root view's news, through ViewOwner.
    ViewController *controller() final { return this; }
    void viewWillLayout() final { viewWillLayoutSubviews(); }
    void viewDidLayout() final { viewDidLayoutSubviews(); }
    void viewTraitsChanged(const TraitCollection &previous) final { traitCollectionDidChange(previous); }
    void viewDestroyed() final { view_ = nullptr; }
    bool childViewIsInMyView(const ViewController &child) const;

    QPointer<View> view_;
    bool loadingView_ = false;
    QString title_;
    NavigationItem navigationItem_;
    AppearanceState state_ = AppearanceState::disappeared;
    bool transitionAnimated_ = false;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    ModalPresentationStyle modalStyle_ = ModalPresentationStyle::automatic;
    bool modalInPresentation_ = false;
    std::weak_ptr<ViewControllerTransitioningDelegate> transitioningDelegate_;
    std::shared_ptr<PresentationController> presentationController_;
    UserInterfaceStyle overrideStyle_ = UserInterfaceStyle::unspecified;
    bool appearanceHeld_ = false;
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

}  // namespace kit
