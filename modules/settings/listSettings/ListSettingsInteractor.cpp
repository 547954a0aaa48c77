#include "modules/settings/listSettings/ListSettingsInteractor.h"

#include "store/model/List.h"

void ListSettingsInteractor::loadData()
{
    const auto settings = listSettingsService->getCommonListSettings(state->listId, state->listSettingsType);
    if (!settings)
        return;
    ListSettingsDTO::LoadData::Response response;
    response.listSettingsType = state->listSettingsType;
    if (state->listSettingsType == ListSettingsType::plain) {
        if (!state->listId)
            return;
        const auto list = listService->getList(*state->listId);
        if (!list)
            return;
        response.name = list->name();
        response.sort = sortTypeFromRawValue(list->sort()).value_or(SortType::manual);
    } else {
        response.sort = settings->sort;
    }
    response.color = settings->color;
    response.colors = listSettingsService->colorsOfPack(settings->color);
    response.icon = settings->icon;
    response.icons = listSettingsService->iconsOfPack(settings->icon);
    response.isHideCompletedTasks = settings->isHideCompletedTasks;
    response.showOverdueTasks = settings->showOverdueTasks;
    presenter->presentData(response);
}

void ListSettingsInteractor::updateListName(const std::optional<QString> &text)
{
    if (state->listSettingsType != ListSettingsType::plain || !state->listId || !text)
        return;
    // A list deleted meanwhile is simply not found; nothing is written. Not saved (the store
    // tells why): the stored name is shown again.
    if (!listService->renameList(*state->listId, *text))
        loadData();
}

void ListSettingsInteractor::selectColor(const QString &color)
{
    listSettingsTrackingService->trackColor();
    if (!listSettingsService->updateColor(color, state->listId, state->listSettingsType))
        loadData();
}

void ListSettingsInteractor::selectIcon(const QString &icon)
{
    listSettingsTrackingService->trackIcon();
    if (!listSettingsService->updateIcon(icon, state->listId, state->listSettingsType))
        loadData();
}

void ListSettingsInteractor::prepareOpenMore(const ListSettingsDTO::PrepareOpenMore::Request &request)
{
    std::optional<QString> type;
    if (request.item.data.kind == ListSettingsViewModel::Kind::iconTitle)
        type = QStringLiteral("icons");
    else if (request.item.data.kind == ListSettingsViewModel::Kind::colorTitle)
        type = QStringLiteral("colors");
    listSettingsTrackingService->trackMore(type);
    presenter->presentPrepareOpenMore(request);
}

void ListSettingsInteractor::toggleCompletedTasks(bool shown)
{
    listSettingsTrackingService->trackToggleCompletedTasks();
    listSettingsService->updateHideCompletedTasks(!shown, state->listId, state->listSettingsType);
    loadData();
}

void ListSettingsInteractor::toggleOverdueTasks(bool shown)
{
    listSettingsTrackingService->trackToggleOverdueTasks();
    listSettingsService->updateShowOverdueTasks(!shown, state->listId, state->listSettingsType);
    loadData();
}

void ListSettingsInteractor::removeList()
{
    if (state->listSettingsType != ListSettingsType::plain || !state->listId)
        return;
    listSettingsTrackingService->trackRemoveList();
    // The screens close only once that is saved; a list that could not be deleted stays (the
    // store tells why).
    if (listService->removeList(*state->listId))
        presenter->presentRemoveList();
    else
        loadData();
}
