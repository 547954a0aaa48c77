/*
 * Passes the task id straight to the presenter; an absent id travels on unchanged and means a new
 * task.
 */
#include "modules/tasklists/inboxList/InboxListInteractor.h"

void InboxListInteractor::prepareOpenNewTask(const ListDTO::PrepareOpenNewTask::Request &request)
{
    ListDTO::PrepareOpenNewTask::Response response;
    response.taskId = request.taskId;
    presenter->presentPrepareOpenNewTask(response);
}
