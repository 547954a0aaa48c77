/*
 * Adapts the list presenter to the Inbox by overriding two hooks; the constructors are inherited
 * from ListPresenter unchanged.
 */
#pragma once

#include "modules/tasklists/list/ListPresenter.h"

class InboxListPresenter : public ListPresenter {
public:
    using ListPresenter::ListPresenter;

protected:
    IllustrationViewModel illustrationViewModel() const override;
    // Always "inboxList".
    QString newTaskSource(const ListDTO::PrepareOpenNewTask::Response &response) const override;
};
