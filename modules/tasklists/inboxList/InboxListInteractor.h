#pragma once

#include "modules/tasklists/inboxList/InboxListState.h"
#include "modules/tasklists/list/ListInteractor.h"

// The user list's interactor over the Inbox: no list id anywhere, the Inbox's settings row for
// the sort, and the editor opened without reading the store.
class InboxListInteractor : public ListInteractor {
public:
    using ListInteractor::ListInteractor;

    void prepareOpenNewTask(const ListDTO::PrepareOpenNewTask::Request &request) override;

protected:
    QString moduleName() const override { return QStringLiteral("inboxList"); }
    QString screenName() const override { return QStringLiteral("Inbox List"); }
};
