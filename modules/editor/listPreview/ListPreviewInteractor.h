/*
 * Declares the logic of the list picker, which the view controller calls and which answers through
 * the presenter rather than by return value. What must last between calls lives in the shared
 * state object, so the interactor itself holds just pointers.
 */
#pragma once

#include "modules/editor/listPreview/IListPreviewInteractor.h"
#include "modules/editor/listPreview/IListPreviewPresenter.h"
#include "modules/editor/listPreview/ListPreviewState.h"
#include "shell/core/tracking/IListPreviewTrackingService.h"
#include "store/services/IListService.h"
#include "store/services/IListSettingsService.h"

#include <memory>

class ListPreviewInteractor final : public IListPreviewInteractor {
public:
    // Parameters share their names with the members: in the initializer list the inner name is the
    // parameter, and in the body it would be a parameter already moved from.
    ListPreviewInteractor(std::shared_ptr<ListPreviewState> state, std::shared_ptr<IListPreviewPresenter> presenter,
                          std::shared_ptr<IListService> listService, std::shared_ptr<IListSettingsService> listSettingsService,
                          std::shared_ptr<IListPreviewTrackingService> listPreviewTrackingService)
        : state(std::move(state)), presenter(std::move(presenter)), listService(std::move(listService)),
          listSettingsService(std::move(listSettingsService)), listPreviewTrackingService(std::move(listPreviewTrackingService))
    {
    }
    void loadData() override;
    void selectList(const ListPreviewDTO::SelectList::Request &request) override;
    void trackScreenShown(const QString &screenClass) override;

    // Holds the cached lists that lists() returns by reference, so it must outlive any use of that
    // reference.
    std::shared_ptr<ListPreviewState> state;
    std::shared_ptr<IListPreviewPresenter> presenter;
    std::shared_ptr<IListService> listService;
    std::shared_ptr<IListSettingsService> listSettingsService;
    // May be null; screen tracking is then skipped.
    std::shared_ptr<IListPreviewTrackingService> listPreviewTrackingService;

private:
    // Empty when there is no settings service; the Inbox row then goes without a stored icon and
    // colour.
    std::optional<CommonListSettings> inboxSettings() const;
    // The lists on offer: read once, then the same for the life of the sheet.
    const std::vector<std::shared_ptr<List>> &lists();
};
