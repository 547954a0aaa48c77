/*
 * Supplies the Inbox's own picture and wording for an empty list, and names the Inbox as the
 * source without consulting the response.
 */
#include "modules/tasklists/inboxList/InboxListPresenter.h"

#include "platform/foundation/Strings.h"

IllustrationViewModel InboxListPresenter::illustrationViewModel() const
{
    return {QStringLiteral("illustrationNoTasks"), foundation::localized(QStringLiteral("kEmptyInboxListTitle")),
            foundation::localized(QStringLiteral("kEmptyInboxListSubtitle")), std::nullopt};
}

QString InboxListPresenter::newTaskSource(const ListDTO::PrepareOpenNewTask::Response &) const
{
    return QStringLiteral("inboxList");
}
