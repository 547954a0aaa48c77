#pragma once

#include <QUuid>

#include <optional>

// Receives the list the user picked; none means the Inbox.
class ListPreviewViewControllerDelegate {
public:
    virtual ~ListPreviewViewControllerDelegate() = default;
    virtual void listPreviewDidSelectList(const std::optional<QUuid> &listId) = 0;
};
