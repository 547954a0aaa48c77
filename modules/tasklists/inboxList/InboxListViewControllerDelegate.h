#pragma once

// The opener of the Inbox (the Home screen). The Inbox is never deleted: closing is all it reports.
class InboxListViewControllerDelegate {
public:
    virtual ~InboxListViewControllerDelegate() = default;
    virtual void inboxListDidClose() = 0;
};
