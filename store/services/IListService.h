#pragma once

#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

class List;

class IListService {
public:
    virtual ~IListService() = default;
    // Creates a list seeded from the user's defaults; the completion runs on the store's queue
    // with the saved list, or with none and why it could not be saved (for the caller to tell:
    // the store does not).
    using CreateListCompletion = std::function<void(std::shared_ptr<List> list, const QString &failure)>;
    virtual void createList(const QString &name, CreateListCompletion completion) = 0;
    virtual std::shared_ptr<List> getList(const QUuid &listId) = 0;
    virtual std::vector<std::shared_ptr<List>> getLists() = 0;
    // Each waits for a background context of its own and says whether the change was saved (a
    // list that is gone is left alone). Removing a list removes its tasks, then their reminders.
    virtual bool renameList(const QUuid &listId, const QString &name) = 0;
    virtual bool removeList(const QUuid &listId) = 0;
    // View context: each list in turn gets a later display order than the one before; saved.
    virtual bool reorderLists(const std::vector<std::shared_ptr<List>> &lists) = 0;
};
