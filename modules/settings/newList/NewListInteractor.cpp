#include "modules/settings/newList/NewListInteractor.h"

#include "platform/dispatch/Queue.h"
#include "store/model/List.h"

void NewListInteractor::createList(const QString &name)
{
    auto report = presenter;
    auto tracking = newListTrackingService;
    listService->createList(name, [report, tracking](std::shared_ptr<List> list, const QString &failure) {
        // Runs on the store's queue right after the save; no list when it failed, and then this
        // screen is the one to say why.
        const bool saved = list != nullptr;
        dispatch::Queue::main().async([report, tracking, saved, failure] {
            if (!saved) {
                report->presentCreateFailed(failure);
                return;
            }
            tracking->trackCreateList();
            report->presentListCreated();
        });
    });
}
