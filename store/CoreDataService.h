#pragma once

#include "platform/objectstore/Context.h"
#include "platform/objectstore/PersistentContainer.h"

#include <QString>

#include <memory>
#include <mutex>

class ILocalNotificationsService;

// The program's one store object ("localStorage"): the persistent container and the store
// operations. The container part lives in CoreDataService.cpp; the operations are declared
// below it and defined in further CoreDataService+*.cpp files.
class CoreDataService {
public:
    static constexpr const char *appGroupIdentifier = "group.com.palvertin.quillory.sharingForTodayExtension";
    static constexpr const char *storeFileName = "Quillory.sqlite";
    static constexpr const char *cloudContainerIdentifier = "iCloud.com.palvertin.quillorycontainer";

    explicit CoreDataService(std::shared_ptr<ILocalNotificationsService> localNotificationsService);
    // Keeps the store in `storeDirectory` instead of the app-group container (tests, tools).
    CoreDataService(std::shared_ptr<ILocalNotificationsService> localNotificationsService, QString storeDirectory);
    virtual ~CoreDataService();
    CoreDataService(const CoreDataService &) = delete;
    CoreDataService &operator=(const CoreDataService &) = delete;

    std::shared_ptr<ILocalNotificationsService> localNotificationsService;

    // Built and loaded on the first read, then the same object for the life of this service.
    std::shared_ptr<objectstore::PersistentContainer> persistentContainer();

    // Saves the context when it has changes. A failure prints "Core Data Error: …" and keeps the
    // changes in the context; it is never raised. True when nothing was left unsaved.
    bool saveContext(const objectstore::ContextPtr &context);

private:
    std::shared_ptr<objectstore::PersistentContainer> makeContainer();

    QString storeDirectory_;
    std::once_flag built_;
    std::shared_ptr<objectstore::PersistentContainer> persistentContainer_;
};
