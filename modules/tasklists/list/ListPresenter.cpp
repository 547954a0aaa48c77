/*
 * Turns the interactor's responses into view models and hands them to the screen, which it holds
 * weakly and locks anew for each call. Two virtual helpers supply the texts and the source name
 * that differ between kinds of list.
 */
#include "modules/tasklists/list/ListPresenter.h"

#include "platform/foundation/Strings.h"

IllustrationViewModel ListPresenter::illustrationViewModel() const
{
    return {QStringLiteral("illustrationNoTasks"), foundation::localized(QStringLiteral("kEmptyListTitle")),
            foundation::localized(QStringLiteral("kEmptyListSubtitle")), std::nullopt};
}

QString ListPresenter::newTaskSource(const ListDTO::PrepareOpenNewTask::Response &response) const
{
    // A list that cannot be found opens the editor as the Inbox does.
    return response.list ? QStringLiteral("list") : QStringLiteral("inboxList");
}

void ListPresenter::presentIllustration()
{
    if (const auto screen = view.lock())
        screen->displayIllustration(illustrationViewModel());
}

void ListPresenter::presentPrepareOpenNewTask(const ListDTO::PrepareOpenNewTask::Response &response)
{
    // The locked pointer keeps the screen alive until the call returns.
    if (const auto screen = view.lock())
        screen->displayPrepareOpenNewTask({response.color, response.listId, response.taskId, newTaskSource(response)});
}

void ListPresenter::presentReview()
{
    if (const auto screen = view.lock())
        screen->displayReview();
}
