/*
 * Collects the Inbox settings, the lists and the current list, and hands them to the presenter as
 * one response. loadData marks the list the sheet was opened with, selectList the one just tapped.
 */
#include "modules/editor/listPreview/ListPreviewInteractor.h"

#include "store/model/List.h"

std::optional<CommonListSettings> ListPreviewInteractor::inboxSettings() const
{
    return listSettingsService ? listSettingsService->getCommonListSettings(std::nullopt, ListSettingsType::inbox)
                               : std::nullopt;
}

const std::vector<std::shared_ptr<List>> &ListPreviewInteractor::lists()
{
    // Emptiness doubles as the "not read yet" mark, so while the service returns no lists each
    // call asks it again.
    if (state->allLists.empty())
        state->allLists = listService->getLists();
    return state->allLists;
}

void ListPreviewInteractor::loadData()
{
    const auto settings = inboxSettings();
    const auto &all = lists();
    // Fetched by id rather than searched for among the offered lists; without an id it stays null
    // and the Inbox gets the check.
    std::shared_ptr<List> selected = state->listId ? listService->getList(*state->listId) : nullptr;
    presenter->presentLoadData({all, selected, settings});
}

void ListPreviewInteractor::selectList(const ListPreviewDTO::SelectList::Request &request)
{
    const auto settings = inboxSettings();
    std::shared_ptr<List> chosen;
    // An empty id, or one that matches no list, leaves chosen null, which stands for the Inbox.
    if (request.selectedListId) {
        for (const auto &list : lists()) {
            if (list->listId() == *request.selectedListId) {
                chosen = list;
                break;
            }
        }
    }
    state->selectedList = chosen;
    presenter->presentSelectList({lists(), chosen, settings});
}

void ListPreviewInteractor::trackScreenShown(const QString &screenClass)
{
    if (listPreviewTrackingService)
        listPreviewTrackingService->trackScreenShown(screenClass);
}
