/*
 * Answers a table's section, row and task questions from a fetched-results controller, giving 0 or
 * null when there is no controller.
 */
#include "modules/common/taskrows/SectionedTasks.h"

#include "store/model/Task.h"

namespace SectionedTasks {

int sectionCount(const objectstore::FetchedResultsController *controller)
{
    return controller ? controller->sectionCount() : 0;
}

int rowCount(const objectstore::FetchedResultsController *controller, int section)
{
    return controller ? controller->numberOfObjects(section) : 0;
}

std::shared_ptr<Task> taskAt(const objectstore::FetchedResultsController *controller, const kit::IndexPath &indexPath)
{
    // A null controller counts 0 rows, so it is turned away here before being dereferenced below;
    // with 3 rows, only 0 to 2 pass.
    if (indexPath.row < 0 || indexPath.row >= rowCount(controller, indexPath.section))
        return nullptr;
    return objectstore::objectAs<Task>(controller->object(objectstore::IndexPath{indexPath.section, indexPath.row}));
}

}  // namespace SectionedTasks
