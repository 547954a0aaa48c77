#pragma once

#include "platform/kit/lists/IndexPath.h"

#include <QString>

#include <map>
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
    // Held by the rows that change only, so a batch of a few rows costs a few rows however many
    // the sections hold.
    struct Plan {
        std::vector<int> oldSectionForNew;             // -1: a new section
        std::vector<std::optional<int>> oldSectionToNew;
        // Where a row after the batch comes from.
        Source source(const IndexPath &newPath) const;
        // The new place of a row that existed before and keeps its cell; nothing when it
        // was deleted or reloaded.
        std::optional<IndexPath> newPathForOld(const IndexPath &old) const;
        std::optional<int> newSectionForOld(int oldSection) const;

        // Per new section: what it is made of.
        struct SectionPlan {
            bool fresh = false;         // new or reloaded: every row is fresh
            int oldSection = -1;
            std::vector<int> removed;   // old rows deleted or moved out, ascending
            std::vector<std::pair<int, Source>> placed;  // new rows inserted or moved in, ascending
            std::vector<int> reloaded;  // old rows reloaded in place, ascending
            // The new row of the survivor that was old row `old` (neither removed nor placed).
            int survivorNewRow(int old) const;
            // The old row of the survivor now at new row `row` (not a placed one).
            int survivorOldRow(int row) const;
        };
        std::vector<SectionPlan> sections;
        // Old rows moved into a section that is not fresh, to their new place.
        std::map<IndexPath, IndexPath> moved;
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
