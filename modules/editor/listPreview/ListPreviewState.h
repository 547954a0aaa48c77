#pragma once

#include <QUuid>

#include <memory>
#include <optional>
#include <vector>

class List;

// The sheet's working data: the task's list when it opened, the lists on offer (fetched once
// per sheet) and the last one tapped.
class ListPreviewState {
public:
    ListPreviewState(std::optional<QUuid> listId, QUuid taskId) : listId(std::move(listId)), taskId(taskId) {}
    std::optional<QUuid> listId;
    QUuid taskId;
    std::vector<std::shared_ptr<List>> allLists;
    std::shared_ptr<List> selectedList;
};
