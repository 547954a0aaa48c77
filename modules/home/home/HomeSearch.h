#pragma once

#include "modules/home/home/HomeViewControllerDelegate.h"
#include "platform/kit/lists/IndexPath.h"
#include "platform/kit/views/LayoutConstraint.h"

#include <QString>

#include <memory>
#include <optional>

class HomeViewController;
class SearchViewController;

namespace kit {
class SearchBar;
}

// Home's search: the field in the list's header hands its text to the results screen, which
// takes the second column beside home (on the phone idiom it covers the list below the field,
// the date header going up). Search mode lasts until Cancel, Escape or a chosen entry ends it,
// not when the field loses the keyboard. The screen owns it and forwards its search bar's calls
// here in a line.
class HomeSearch {
public:
    explicit HomeSearch(HomeViewController &home)
        : home_(home)
    {}
    HomeSearch(const HomeSearch &) = delete;
    HomeSearch &operator=(const HomeSearch &) = delete;

    // The results screen, and the one handed the text (the same screen, from the assembly).
    std::shared_ptr<SearchViewController> screen;
    std::weak_ptr<HomeViewControllerDelegate> delegate;
    // The list's top under the date header, and at the very top while searching (phone idiom).
    kit::LayoutConstraintPtr belowHeader;
    kit::LayoutConstraintPtr atTop;

    bool isActive() const { return active_; }
    void beginEditing(kit::SearchBar &searchBar);
    // Shows the results for `text`; an emptied field takes them away, and search mode stays.
    void run(const QString &text);
    // Ends search mode (`post`: tells the other screens) and, beside home, opens `indexPath`,
    // else the entry shown before.
    void close(bool post, const std::optional<kit::IndexPath> &indexPath);
    void setActive(bool active);

private:
    void show();

    HomeViewController &home_;
    bool active_ = false;
};
