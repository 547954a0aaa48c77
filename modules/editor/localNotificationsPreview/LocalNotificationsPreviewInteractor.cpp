#include "modules/editor/localNotificationsPreview/LocalNotificationsPreviewInteractor.h"

#include "platform/dispatch/Clock.h"
#include "store/model/List.h"

void LocalNotificationsPreviewInteractor::loadData()
{
    LocalNotificationsPreviewDTO::LoadData::Response response;
    // A reminder that is due or past is shown as none: the switch starts off.
    if (state->localNotificationDate && *state->localNotificationDate > dispatch::now())
        response.localNotificationDate = state->localNotificationDate;
    if (state->listId && listService) {
        if (const auto list = listService->getList(*state->listId))
            response.switcherTintColor = list->color();
    }
    presenter->presentLoadData(response);
}
