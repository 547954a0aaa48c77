#pragma once

#include "platform/kit/lists/IndexPath.h"

#include <QString>

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kit {

// The changes of one batch of a table or collection view, and what they mean for each
// row. As on the platform, deletions and reloads name rows and sections as they were
// before the batch, insertions as they are after it, and moves go from before to after;
// the order of the calls inside the batch does not matter.
class BatchUpdate {
public:
    void insertSections(const std::vector<int> &sections) { insertedSections.insert(sections.begin(), sections.end()); }
    void deleteSections(const std::vector<int> &sections) { deletedSections.insert(sections.begin(), sections.end()); }
    void reloadSections(const std::vector<int> &sections) { reloadedSections.insert(sections.begin(), sections.end()); }
    void moveSection(int from, int to) { movedSections.emplace_back(from, to); }
    void insertRows(const std::vector<IndexPath> &paths) { insertedRows.insert(paths.begin(), paths.end()); }
    void deleteRows(const std::vector<IndexPath> &paths) { deletedRows.insert(paths.begin(), paths.end()); }
    void reloadRows(const std::vector<IndexPath> &paths) { reloadedRows.insert(paths.begin(), paths.end()); }
    void moveRow(const IndexPath &from, const IndexPath &to) { movedRows.emplace_back(from, to); }
    bool isEmpty() const;

    // Where a row after the batch comes from.
    struct Source {
        enum class Kind { fresh, kept, reloaded } kind = Kind::fresh;
        IndexPath old;  // for kept and reloaded rows
    };
    struct Plan {
        std::vector<int> oldSectionForNew;             // -1: a new section
        std::vector<std::vector<Source>> rows;         // per new section, per new row
        // The new place of a row that existed before and keeps its cell; nothing when it
        // was deleted or reloaded.
        std::optional<IndexPath> newPathForOld(const IndexPath &old) const;
        std::optional<int> newSectionForOld(int oldSection) const;
        std::vector<std::vector<std::optional<IndexPath>>> oldToNew;  // per old section, per old row
        std::vector<std::optional<int>> oldSectionToNew;
        std::vector<std::vector<bool>> oldRowSurvives;                // kept or reloaded
    };
    // The plan for the counts before and after, or the reason the batch does not add up
    // (`unit` names rows or items in the message).
    std::pair<std::optional<Plan>, QString> plan(const std::vector<int> &oldCounts, const std::vector<int> &newCounts,
                                                 const QString &unit = QStringLiteral("row")) const;

    std::set<int> insertedSections, deletedSections, reloadedSections;
    std::vector<std::pair<int, int>> movedSections;
    std::set<IndexPath> insertedRows, deletedRows, reloadedRows;
    std::vector<std::pair<IndexPath, IndexPath>> movedRows;
};

}  // namespace kit
