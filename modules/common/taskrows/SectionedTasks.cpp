#include "modules/common/taskrows/SectionedTasks.h"

#include "store/model/Task.h"

namespace SectionedTasks {

int sectionCount(const objectstore::FetchedResultsController *controller)
{
    return controller ? int(controller->sections().size()) : 0;
}

int rowCount(const objectstore::FetchedResultsController *controller, int section)
{
    if (section < 0 || section >= sectionCount(controller))
        return 0;
    return controller->sections()[std::size_t(section)].numberOfObjects;
}

std::shared_ptr<Task> taskAt(const objectstore::FetchedResultsController *controller, const kit::IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= rowCount(controller, indexPath.section))
        return nullptr;
    return objectstore::objectAs<Task>(controller->object(objectstore::IndexPath{indexPath.section, indexPath.row}));
}

}  // namespace SectionedTasks
