/*
 * Loads the stored sort of a list and applies the user's choices to it. A choice is saved first;
 * only after that succeeds are the rows shown anew and the state updated. If saving fails, the
 * stored values are loaded and shown again.
 */
#include "modules/settings/sort/SortInteractor.h"

namespace {
std::vector<SortType> allTypes()
{
    const auto &all = allSortTypes();
    return {all.begin(), all.end()};
}
}  // namespace

QString SortInteractor::eventName(SortType type)
{
    switch (type) {
    case SortType::manual: return QStringLiteral("manual");
    case SortType::dueDate: return QStringLiteral("dueDate");
    case SortType::creationDate: return QStringLiteral("creationDate");
    case SortType::title: return QStringLiteral("title");
    case SortType::priority: return QStringLiteral("priority");
    }
    return {};
}

void SortInteractor::loadData()
{
    const auto settings = listSettingsService->getCommonListSettings(state->listId, state->listSettingsType);
    // With no settings nothing is shown and the state stays as it was; if it was never filled,
    // both selections do nothing.
    if (!settings)
        return;
    state->sortType = settings->sort;
    state->ascending = settings->ascending;
    presenter->presentData(allTypes(), settings->sort, settings->ascending);
}

void SortInteractor::selectSortType(int row)
{
    // Tests whether the values have been loaded; a loaded direction of false still passes.
    if (!state->sortType || !state->ascending)
        return;
    // The row number is taken as the raw value of the type, so the rows must be listed in
    // raw-value order. Other numbers are ignored.
    const auto type = sortTypeFromRawValue(row);
    if (!type)
        return;
    // The manual order has no direction: it is kept ascending. Other types keep the direction.
    const bool ascending = *type == SortType::manual ? true : *state->ascending;
    if (!listSettingsService->updateSort(*type, ascending, state->listId, state->listSettingsType)) {
        // Not saved (the store tells why): the stored sort is shown again.
        loadData();
        return;
    }
    presenter->presentData(allTypes(), *type, ascending);
    sortTrackingService->trackSortType(eventName(*type));
    state->sortType = *type;
    state->ascending = ascending;
}

void SortInteractor::selectOrder(int row)
{
    if (!state->sortType || !state->ascending)
        return;
    // Row 0 is ascending, any other row descending. The sort type stays as it is.
    const bool ascending = row == 0;
    if (!listSettingsService->updateSort(*state->sortType, ascending, state->listId, state->listSettingsType)) {
        loadData();
        return;
    }
    presenter->presentData(allTypes(), *state->sortType, ascending);
    state->ascending = ascending;
}
