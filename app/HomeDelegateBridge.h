#pragma once

#include "modules/settings/appearance/AppearanceViewControllerDelegate.h"
#include "modules/settings/newList/NewListViewControllerDelegate.h"
#include "modules/tasklists/inboxList/InboxListViewControllerDelegate.h"
#include "modules/tasklists/list/ListViewControllerDelegate.h"
#include "modules/tasklists/todayList/TodayListViewControllerDelegate.h"

#include <memory>

class HomeViewController;

// Home hears what the screens it opens report; their delegate protocols live with those
// modules, so this one object speaks all of them for a home screen and passes each on to the
// screen's reports.
class HomeDelegateBridge : public TodayListViewControllerDelegate,
                           public InboxListViewControllerDelegate,
                           public ListViewControllerDelegate,
                           public NewListViewControllerDelegate,
                           public AppearanceViewControllerDelegate {
public:
    // The one bridge of this home screen, made on first use and kept while the screen lives.
    static std::shared_ptr<HomeDelegateBridge> of(const std::weak_ptr<HomeViewController> &home);

    void todayListDidClose() override;
    void inboxListDidClose() override;
    void listDidClose() override;
    void listWillRemove() override;
    void listDidRemove() override;
    void newListWillClose() override;
    void newListDidClose() override;
    void appearanceDidChange() override;

private:
    explicit HomeDelegateBridge(std::weak_ptr<HomeViewController> home) : home_(std::move(home)) {}
    std::weak_ptr<HomeViewController> home_;
};
