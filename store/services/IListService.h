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
    // Creates a list seeded from the user's defaults; the completion runs on the store's queue
    // with the saved list, or with none and why it could not be saved (for the caller to tell:
    // the store does not).
    using CreateListCompletion = std::function<void(std::shared_ptr<List> list, const QString &failure)>;
    virtual void createList(const QString &name, CreateListCompletion completion) = 0;
    virtual std::shared_ptr<List> getList(const QUuid &listId) = 0;
    virtual std::vector<std::shared_ptr<List>> getLists() = 0;
};
