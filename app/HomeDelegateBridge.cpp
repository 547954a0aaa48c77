/*
 * Finds or creates the bridge for a home screen and forwards each delegate call to that screen's
 * reports(). The static list owns the bridges, while a bridge holds its screen weakly, so neither
 * keeps the screen alive.
 */
#include "app/HomeDelegateBridge.h"

#include "modules/home/home/HomeViewController.h"

#include <vector>

std::shared_ptr<HomeDelegateBridge> HomeDelegateBridge::of(const std::weak_ptr<HomeViewController> &home)
{
    // Few home screens ever exist; the list drops those that are gone.
    static std::vector<std::shared_ptr<HomeDelegateBridge>> bridges;
    // Must run before the search: an expired entry locks to null and would match a null target.
    std::erase_if(bridges, [](const auto &b) { return b->home_.expired(); });
    const auto target = home.lock();
    for (const auto &b : bridges)
        if (b->home_.lock() == target)
            return b;
    auto bridge = std::shared_ptr<HomeDelegateBridge>(new HomeDelegateBridge(home));
    // A bridge for a screen already gone is returned but not stored; its calls do nothing.
    if (target)
        bridges.push_back(bridge);
    return bridge;
}

// The locked pointer keeps the screen alive until the forwarded call returns.
#define QUILLORY_FORWARD(method)                                                                                                 \
    void HomeDelegateBridge::method()                                                                                            \
    {                                                                                                                            \
        if (const auto home = home_.lock())                                                                                      \
            home->reports().method();                                                                                            \
    }
QUILLORY_FORWARD(todayListDidClose)
QUILLORY_FORWARD(inboxListDidClose)
QUILLORY_FORWARD(listDidClose)
QUILLORY_FORWARD(listWillRemove)
QUILLORY_FORWARD(listDidRemove)
QUILLORY_FORWARD(newListWillClose)
QUILLORY_FORWARD(newListDidClose)
QUILLORY_FORWARD(appearanceDidChange)
#undef QUILLORY_FORWARD
