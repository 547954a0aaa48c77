#pragma once

#include "platform/kit/lists/IndexPath.h"
#include "platform/objectstore/FetchedResultsController.h"

#include <memory>

class Task;

// A table whose sections are the sections of one tasks controller: the counts and the task of a
// row, none for a controller or a row that is not there.
namespace SectionedTasks {
int sectionCount(const objectstore::FetchedResultsController *controller);
int rowCount(const objectstore::FetchedResultsController *controller, int section);
std::shared_ptr<Task> taskAt(const objectstore::FetchedResultsController *controller, const kit::IndexPath &indexPath);
}  // namespace SectionedTasks
