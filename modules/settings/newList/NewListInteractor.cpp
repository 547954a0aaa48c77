#include "modules/settings/newList/NewListInteractor.h"

#include "platform/dispatch/Queue.h"
#include "store/model/List.h"

void NewListInteractor::createList(const QString &name)
{
    auto report = presenter;
    auto tracking = newListTrackingService;
    listService->createList(name, [report, tracking](std::shared_ptr<List> list) {
        // Runs on the store's queue right after the save: a list still pending was not saved.
        const bool saved = list && !list->hasChanges();
        dispatch::Queue::main().async([report, tracking, saved] {
            if (!saved) {
                report->presentCreateFailed();
                return;
            }
            tracking->trackCreateList();
            report->presentListCreated();
        });
    });
}
