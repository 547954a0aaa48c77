#include "modules/home/home/HomeScreenReports.h"

#include "modules/home/home/HomeViewController.h"
#include "store/model/List.h"
#include "ui/views/UiStyle.h"

#include <QApplication>

#include <algorithm>

void HomeScreenReports::screenDidClose()
{
    home_.interactor->clearRestoredState();
    home_.deselectSelectedItem(home_.selectedIndexPath);
}

void HomeScreenReports::listWillRemove()
{
    removedList_.reset();
    const auto &selected = home_.selectedIndexPath;
    if (!selected || selected->section != 1)
        return;
    const auto now = home_.lists();
    if (selected->row >= 0 && selected->row < int(now.size()))
        removedList_ = RemovedList{now[std::size_t(selected->row)]->listId(), selected->row};
}

void HomeScreenReports::listDidRemove()
{
    home_.interactor->clearRestoredState();
    // Beside home, Today takes the deleted list's column; the keyboard goes to home's list all
    // the same, where the reader hears the row that took the list's place.
    if (uistyle::isTablet() && home_.router)
        home_.router->openTodayList(ListSettingsType::today,
                                    std::static_pointer_cast<HomeViewController>(home_.shared_from_this()));
    if (removedList_)
        removedList_->reported = true;
    focusRemovedListNeighbour();
}

void HomeScreenReports::focusRemovedListNeighbour()
{
    auto *collectionView = home_.collectionView.data();
    if (!removedList_ || !removedList_->reported || !collectionView)
        return;
    const auto now = home_.lists();
    if (std::any_of(now.begin(), now.end(), [&](const auto &l) { return l->listId() == removedList_->id; }))
        return;  // not gone from the home list yet: its reload comes back here
    const int row = removedList_->row;
    removedList_.reset();
    // No list left: the Inbox above them.
    collectionView->focusItem(now.empty() ? kit::IndexPath::forItem(collectionView->numberOfItemsInSection(0) - 1, 0)
                                          : kit::IndexPath::forItem(std::min(row, int(now.size()) - 1), 1));
    // The mark stays on the entry the detail column shows.
    if (home_.selectedIndexPath)
        home_.selectItem(*home_.selectedIndexPath);
}

void HomeScreenReports::newListWillOpen()
{
    std::vector<QUuid> ids;
    for (const auto &list : home_.lists())
        ids.push_back(list->listId());
    listsBeforeNewList_ = std::move(ids);
}

void HomeScreenReports::newListWillClose()
{
    if (home_.selectedIndexPath)
        home_.selectItem(*home_.selectedIndexPath);
}

void HomeScreenReports::newListDidClose()
{
    home_.interactor->clearRestoredState();
    if (!listsBeforeNewList_)
        return;
    const std::vector<QUuid> before = std::move(*listsBeforeNewList_);
    listsBeforeNewList_.reset();
    // The keyboard came back to the list; it lands on the new list's row (the sheet opened from
    // the add-list entry, which now stands one row further down).
    const auto now = home_.lists();
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (std::find(before.begin(), before.end(), now[i]->listId()) != before.end())
            continue;
        if (QWidget *focus = QApplication::focusWidget(); focus && home_.collectionView->isAncestorOf(focus))
            home_.collectionView->focusItem(kit::IndexPath::forItem(int(i), 1));
        return;
    }
}

void HomeScreenReports::appearanceDidChange() { home_.interactor->loadData(); }
