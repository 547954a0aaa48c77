#pragma once

#include "store/services/IListService.h"
#include "store/services/IUserService.h"

class ListService : public IListService {
public:
    ListService(std::shared_ptr<CoreDataService> localStorage, std::shared_ptr<IUserService> userService);

    std::shared_ptr<CoreDataService> localStorage() const override { return localStorage_; }
    std::shared_ptr<IUserService> userService() const { return userService_; }

    void createList(const QString &name, CreateListCompletion completion) override;
    std::shared_ptr<List> getList(const QUuid &listId) override;
    std::vector<std::shared_ptr<List>> getLists() override;

private:
    std::shared_ptr<CoreDataService> localStorage_;
    std::shared_ptr<IUserService> userService_;
};
