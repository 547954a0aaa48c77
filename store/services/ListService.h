/*
 * Declares the IListService that works through a CoreDataService. Both collaborators are passed in
 * and held as shared pointers.
 */
#pragma once

#include "store/services/IListService.h"
#include "store/services/IUserService.h"

class CoreDataService;

class ListService : public IListService {
public:
    ListService(std::shared_ptr<CoreDataService> localStorage, std::shared_ptr<IUserService> userService);

    std::shared_ptr<IUserService> userService() const { return userService_; }

    void createList(const QString &name, CreateListCompletion completion) override;
    std::shared_ptr<List> getList(const QUuid &listId) override;
    std::vector<std::shared_ptr<List>> getLists() override;
    bool renameList(const QUuid &listId, const QString &name) override;
    bool removeList(const QUuid &listId) override;
    bool reorderLists(const std::vector<std::shared_ptr<List>> &lists) override;

private:
    /* Shared because a queued createList task takes its own reference, which can outlast this
       object. */
    std::shared_ptr<CoreDataService> localStorage_;
    std::shared_ptr<IUserService> userService_;
};
