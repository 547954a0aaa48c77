#pragma once

#include "platform/objectstore/Context.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "platform/objectstore/FetchedResultsControllerDelegate.h"
#include "store/model/ListSettingsType.h"

#include <QUuid>

#include <memory>
#include <optional>

// The rows a screen that edits a list's look keeps an eye on: the list itself (a user list
// only) and the settings row of its kind, so a write anywhere shows at once.
struct ListSettingsWatch {
    // Replaces what `listFRC` and `listSettingsFRC` watched; both report to `delegate`.
    // Without a context there is nothing to watch.
    static void start(std::shared_ptr<objectstore::FetchedResultsController> &listFRC,
                      std::shared_ptr<objectstore::FetchedResultsController> &listSettingsFRC, const objectstore::ContextPtr &context,
                      objectstore::FetchedResultsControllerDelegate *delegate, const std::optional<QUuid> &listId,
                      ListSettingsType type);
    // Unhooks the delegate, before it goes away.
    static void stop(const std::shared_ptr<objectstore::FetchedResultsController> &listFRC,
                     const std::shared_ptr<objectstore::FetchedResultsController> &listSettingsFRC);
};
