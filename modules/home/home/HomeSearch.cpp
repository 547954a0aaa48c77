/*
 * Switches home in and out of search mode and places the results screen: as the split view's
 * detail on a tablet, otherwise as a child of home laid over the list below the search field.
 * Editing turns the mode on, a text puts the screen in place before it is handed the text, and
 * closing removes the screen or opens an entry instead. The list does not scroll while the mode is
 * on.
 */
#include "modules/home/home/HomeSearch.h"

#include "modules/home/home/HomeViewController.h"
#include "modules/home/search/SearchViewController.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/controls/SearchBar.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/kit/views/ViewAnimation.h"
#include "store/services/NotificationNames.h"
#include "ui/views/UiStyle.h"

void HomeSearch::beginEditing(kit::SearchBar &searchBar)
{
    setActive(true);
    searchBar.setShowsCancelButton(true, true);
}

void HomeSearch::run(const QString &text)
{
    // No post and no setActive(false) here, so the field can be emptied and typed in again without
    // leaving search mode.
    if (text.isEmpty()) {
        close(false, std::nullopt);
        return;
    }
    show();
    if (const auto target = delegate.lock())
        target->search(text);
}

void HomeSearch::show()
{
    if (!screen)
        foundation::fatalError(QStringLiteral("Search screen missing"));
    // Later texts come through here too, so a screen that already has a parent is not constrained
    // and added a second time.
    if (screen->parent())
        return;
    if (uistyle::isTablet()) {
        if (const auto split = home_.splitViewController()) {
            split->showDetailViewController(screen);
        }
        return;
    }
    kit::View *searchView = screen->view();
    home_.view()->addSubview(searchView);
    searchView->setTranslatesAutoresizingMaskIntoConstraints(false);
    kit::LayoutConstraint::activate({
        searchView->topAnchor().constraint(home_.collectionView->topAnchor(), HomeViewController::headerHeight),
        searchView->bottomAnchor().constraint(home_.collectionView->bottomAnchor()),
        searchView->leadingAnchor().constraint(home_.view()->leadingAnchor()),
        searchView->trailingAnchor().constraint(home_.view()->trailingAnchor()),
    });
    home_.addChild(screen);
    screen->didMove(&home_);
}

void HomeSearch::close(bool post, const std::optional<kit::IndexPath> &indexPath)
{
    if (post) {
        setActive(false);
        foundation::NotificationCenter::defaultCenter().post(NotificationName::searchDidClosed());
    }
    if (!uistyle::isTablet()) {
        // Closing without having typed anything finds a screen that was never added, so there is
        // nothing to take away.
        if (screen && screen->parent().get() == &home_) {
            screen->willMove(nullptr);
            if (auto *v = screen->viewIfLoaded())
                v->setParent(nullptr);
            screen->removeFromParent();
        }
        return;
    }
    // The given entry wins over the one selected before; with neither, nothing is opened.
    if (const auto target = indexPath ? indexPath : home_.selectedIndexPath)
        home_.openItem(*target);
}

void HomeSearch::setActive(bool active)
{
    if (uistyle::isTablet()) {
        active_ = active;
        home_.collectionView->setScrollEnabled(!active);
        return;
    }
    kit::ViewAnimation::animate(0.3, [this, active] {
        if (active) {
            // The old constraint goes first, as both fix the list's top at different distances.
            kit::LayoutConstraint::deactivate({belowHeader});
            kit::LayoutConstraint::activate({atTop});
        } else {
            kit::LayoutConstraint::deactivate({atTop});
            kit::LayoutConstraint::activate({belowHeader});
        }
        active_ = active;
        home_.collectionView->setScrollEnabled(!active);
        home_.view()->layoutIfNeeded();
    });
}
