#pragma once

#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

class CoreDataService;
class List;

class IListService {
public:
    virtual ~IListService() = default;
    virtual std::shared_ptr<CoreDataService> localStorage() const = 0;
    // Creates a list seeded from the user's defaults; the completion runs on the store's queue.
    virtual void createList(const QString &name, std::function<void(std::shared_ptr<List>)> completion) = 0;
    virtual std::shared_ptr<List> getList(const QUuid &listId) = 0;
    virtual std::vector<std::shared_ptr<List>> getLists() = 0;
};
