/*
 * Tells a results controller's delegate what happened to a row or section; sections get just
 * insert and deletion.
 */
#pragma once

namespace objectstore {

enum class FetchedResultsChangeType { insert = 1, deletion = 2, move = 3, update = 4 };

}  // namespace objectstore
