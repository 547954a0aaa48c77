/*
 * Builds the persistent container on first use and saves contexts for the rest of the program.
 * persistentContainer() runs makeContainer() once, which picks a directory, describes the store,
 * loads it and sets up the view context. Failures while opening the store are treated as fatal,
 * whereas a failed save is only printed and reported to the caller.
 */
#include "store/CoreDataService.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Paths.h"
#include "store/QuilloryModel.h"

#include <QDir>

CoreDataService::CoreDataService(std::shared_ptr<ILocalNotificationsService> localNotificationsService)
    : localNotificationsService(std::move(localNotificationsService))
{
}

CoreDataService::CoreDataService(std::shared_ptr<ILocalNotificationsService> localNotificationsService,
                                 QString storeDirectory)
    : localNotificationsService(std::move(localNotificationsService)), storeDirectory_(std::move(storeDirectory))
{
}

CoreDataService::~CoreDataService() = default;

std::shared_ptr<objectstore::PersistentContainer> CoreDataService::persistentContainer()
{
    // Threads that arrive during the first build wait here and then share its result.
    // makeContainer() must not call persistentContainer(), since it would wait on itself.
    std::call_once(built_, [this] { persistentContainer_ = makeContainer(); });
    return persistentContainer_;
}

std::shared_ptr<objectstore::PersistentContainer> CoreDataService::makeContainer()
{
    auto container = std::make_shared<objectstore::PersistentContainer>(QString::fromLatin1(QuilloryModel::name),
                                                                         QuilloryModel::shared());
    QString directory = storeDirectory_;
    // An empty directory given to the second constructor therefore acts like the first
    // constructor.
    if (directory.isEmpty())
        directory = foundation::Paths::appGroupContainer(QString::fromLatin1(appGroupIdentifier));
    // mkpath also succeeds when the directory already exists, so later starts pass this check.
    if (directory.isEmpty() || !QDir().mkpath(directory))
        foundation::fatalError(QStringLiteral("Shared file container could not be created."));

    objectstore::StoreDescription description(QDir(directory).filePath(QString::fromLatin1(storeFileName)));
    description.historyTracking = true;
    description.remoteChangeNotifications = true;
    description.cloudContainerIdentifier = QString::fromLatin1(cloudContainerIdentifier);
    // The description has to be in place before loading, because the load below works from it.
    container->setPersistentStoreDescriptions({description});

    container->loadPersistentStores([](const objectstore::StoreDescription &, const std::optional<objectstore::Error> &error) {
        if (error)
            foundation::fatalError(QStringLiteral("Unresolved error ") + error->description + QStringLiteral(", ")
                                   + error->userInfoDescription());
    });

    // Both settings are applied before the container is returned, so no caller gets a view context
    // without them.
    container->viewContext()->setAutomaticallyMergesChangesFromParent(true);
    container->viewContext()->setMergePolicy(objectstore::MergePolicy::mergeByPropertyObjectTrump);
    return container;
}

bool CoreDataService::saveContext(const objectstore::ContextPtr &context)
{
    // A null context counts as having nothing to save and reports success.
    if (!context || !context->hasChanges())
        return true;
    objectstore::Error error;
    if (context->save(&error))
        return true;
    foundation::print(QStringLiteral("Core Data Error: ") + error.description + QStringLiteral(", ")
                      + error.userInfoDescription());
    return false;
}
