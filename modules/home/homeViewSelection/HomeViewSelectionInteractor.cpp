/*
 * Offers the layouts together with the stored one, and on a tap stores, tracks and presents the
 * new choice. A row number is a position in allHomeViewTypes, so the rows shown must keep that
 * order.
 */
#include "modules/home/homeViewSelection/HomeViewSelectionInteractor.h"

#include "platform/foundation/UserDefaults.h"
#include "store/model/UserDefaultsKeys.h"

namespace {
std::vector<HomeViewType> allTypes()
{
    const auto &all = allHomeViewTypes();
    return {all.begin(), all.end()};
}
}  // namespace

void HomeViewSelectionInteractor::loadData()
{
    presenter->presentViewTypes(allTypes(), userService->homeViewType());
}

void HomeViewSelectionInteractor::selectViewType(int row)
{
    const auto all = allTypes();
    // With two layouts, for example, rows 0 and 1 pass, while -1 and 2 return before anything is
    // stored, tracked or presented.
    if (row < 0 || row >= int(all.size()))
        return;
    const HomeViewType chosen = all[size_t(row)];
    // Stored before the presenter is called, because that call leads to the opener's
    // homeViewTypeDidChange, which may read the stored layout.
    foundation::UserDefaults::standard().set(QString::fromLatin1(UserDefaultsKeys::homeViewType), rawValue(chosen));
    homeViewSelectionTrackingService->trackSelectViewType(rawValue(chosen));
    presenter->presentSelection(all, chosen);
}
