#pragma once

#include "platform/objectstore/FetchedResultsChangeType.h"
#include "platform/objectstore/IndexPath.h"
#include "platform/objectstore/SectionInfo.h"

#include <optional>

namespace objectstore {

class FetchedResultsController;

// Hears a controller's changes on the main queue: will-change, section and object changes
// (old index paths before the change, new ones after it), did-change, once per merged save.
class FetchedResultsControllerDelegate {
public:
    virtual ~FetchedResultsControllerDelegate() = default;
    virtual void controllerWillChangeContent(FetchedResultsController &) {}
    virtual void controllerDidChangeSection(FetchedResultsController &, const SectionInfo &, int /*sectionIndex*/,
                                            FetchedResultsChangeType)
    {
    }
    virtual void controllerDidChangeObject(FetchedResultsController &, const ObjectPtr &,
                                           std::optional<IndexPath> /*indexPath*/, FetchedResultsChangeType,
                                           std::optional<IndexPath> /*newIndexPath*/)
    {
    }
    virtual void controllerDidChangeContent(FetchedResultsController &) {}
};

}  // namespace objectstore
