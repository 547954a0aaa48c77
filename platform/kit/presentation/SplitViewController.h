#pragma once

#include "platform/kit/presentation/ViewController.h"

#include <QPointer>

#include <any>
#include <memory>
#include <vector>

class QSplitter;

namespace kit {

class SplitViewControllerDelegate;

// Two columns side by side (a primary, e.g. a list, and a secondary, its detail) in a
// splitter the user can drag. With a single controller the primary fills the view.
// show() and showDetailViewController() ask the delegate first; otherwise they put the
// controller in the secondary column, replacing what was there, or present it when
// there is only the primary column.
class SplitViewController : public ViewController {
public:
    enum class DisplayMode { automatic = 0, secondaryOnly = 1, oneBesideSecondary = 2, oneOverSecondary = 3 };

    SplitViewController();
    ~SplitViewController() override;

    const std::vector<std::shared_ptr<ViewController>> &viewControllers() const { return columns_; }
    // The first two are used: primary, then secondary.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> viewControllers);

    std::shared_ptr<SplitViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SplitViewControllerDelegate> &delegate) { delegate_ = delegate; }

    void show(const std::shared_ptr<ViewController> &viewController, const std::any &sender = {});
    void showDetailViewController(const std::shared_ptr<ViewController> &viewController, const std::any &sender = {});

    DisplayMode preferredDisplayMode() const { return preferredMode_; }
    void setPreferredDisplayMode(DisplayMode mode);
    // What is shown: the primary beside the secondary unless only the secondary is wanted.
    DisplayMode displayMode() const;
    bool isCollapsed() const { return columns_.size() < 2; }

    double minimumPrimaryColumnWidth() const { return minPrimary_; }
    void setMinimumPrimaryColumnWidth(double width);
    double maximumPrimaryColumnWidth() const { return maxPrimary_; }
    void setMaximumPrimaryColumnWidth(double width);
    double primaryColumnWidth() const;

    QSplitter *splitter();

    bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }

    static constexpr double defaultPrimaryColumnWidth = 320;

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void replaceColumn(std::size_t index, const std::shared_ptr<ViewController> &viewController);
    void placeViews();
    void applyWidths();
    bool isOnScreen() const;
    std::vector<std::shared_ptr<ViewController>> shownColumns() const;

    std::vector<std::shared_ptr<ViewController>> columns_;
    std::weak_ptr<SplitViewControllerDelegate> delegate_;
    QPointer<QSplitter> splitter_;
    DisplayMode preferredMode_ = DisplayMode::automatic;
    double minPrimary_ = 0;
    double maxPrimary_ = 0;  // 0: no limit
    bool sized_ = false;
};

using SplitViewControllerPtr = std::shared_ptr<SplitViewController>;

}  // namespace kit
