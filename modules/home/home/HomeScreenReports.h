#pragma once

#include <QUuid>

#include <optional>
#include <vector>

class HomeViewController;

// What the screens home opens report back to it: a closed screen is no longer restored at the
// next start and, on the phone idiom, its entry loses its mark; a list deleted from its screen
// hands the keyboard to the row that takes its place in the home list; a new list's row gets the
// keyboard once its sheet closes; a changed appearance draws the entries again. The screen owns
// it; the composition's bridge forwards each report here in a line.
class HomeScreenReports {
public:
    explicit HomeScreenReports(HomeViewController &home)
        : home_(home)
    {}
    HomeScreenReports(const HomeScreenReports &) = delete;
    HomeScreenReports &operator=(const HomeScreenReports &) = delete;

    void todayListDidClose() { screenDidClose(); }
    void inboxListDidClose() { screenDidClose(); }
    void listDidClose() { screenDidClose(); }
    // A screen home opened closed, or a sheet over home went away by itself (a click beside it,
    // Escape).
    void screenDidClose();
    void listWillRemove();
    void listDidRemove();
    // Once the deleted list is gone from the home list and its screen has reported the deletion
    // (in either order), the keyboard lands on the row that took its place.
    void focusRemovedListNeighbour();
    // The add-list entry opens the new-list sheet: the lists there are now are remembered.
    void newListWillOpen();
    void newListWillClose();
    void newListDidClose();
    void appearanceDidChange();

private:
    HomeViewController &home_;
    // The lists there were when the new-list screen opened: the one it adds gets the keyboard.
    std::optional<std::vector<QUuid>> listsBeforeNewList_;
    // The list being deleted from its screen, its row, and whether the deletion was reported:
    // until then its sheets are still closing and give the keyboard back to their buttons.
    struct RemovedList {
        QUuid id;
        int row = 0;
        bool reported = false;
    };
    std::optional<RemovedList> removedList_;
};
