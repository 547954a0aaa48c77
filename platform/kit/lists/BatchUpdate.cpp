/*
 * Checks a batch of section and row changes against the counts before and after it, and turns it
 * into a plan that maps places both ways. plan() settles the sections first, since each row list
 * belongs to a new section and its old counterpart, then collects the changed rows and compares
 * the totals. The lookups work out unchanged rows by counting the changed ones before them, so
 * they rely on the lists being sorted and free of duplicates.
 */
#include "platform/kit/lists/BatchUpdate.h"

#include <algorithm>
#include <map>

namespace kit {

bool BatchUpdate::isEmpty() const
{
    return insertedSections.empty() && deletedSections.empty() && reloadedSections.empty() && movedSections.empty()
        && insertedRows.empty() && deletedRows.empty() && reloadedRows.empty() && movedRows.empty();
}

int BatchUpdate::Plan::SectionPlan::survivorNewRow(int old) const
{
    // Its place among the survivors, then past the placed rows at or before it.
    int row = old - int(std::lower_bound(removed.begin(), removed.end(), old) - removed.begin());
    // The row grows as placed rows are passed, so each is compared with the place reached so far.
    // With row 1 removed and rows placed at 0 and 3, old row 3 starts at 2, passes 0 to become 3,
    // then passes 3 to become 4.
    for (const auto &[at, source] : placed) {
        if (at > row)
            break;
        ++row;
    }
    return row;
}

int BatchUpdate::Plan::SectionPlan::survivorOldRow(int row) const
{
    // The inverse of survivorNewRow: first drop the placed rows before this one, then step over
    // the removed rows. With row 1 removed and rows placed at 0 and 3, new row 4 has rank 2, and
    // passing removed row 1 gives old row 3.
    int rank = row - int(std::lower_bound(placed.begin(), placed.end(), row,
                                          [](const auto &p, int r) { return p.first < r; })
                         - placed.begin());
    for (const int gone : removed) {
        if (gone > rank)
            break;
        ++rank;
    }
    return rank;
}

BatchUpdate::Source BatchUpdate::Plan::source(const IndexPath &newPath) const
{
    if (newPath.section < 0 || newPath.section >= int(sections.size()))
        return Source{};
    const SectionPlan &sp = sections[std::size_t(newPath.section)];
    if (sp.fresh)
        return Source{};
    // Placed rows are looked up first, because survivorOldRow holds only for rows that are not
    // placed. The search finds the first placed row at or after this one, hence the test for
    // equality.
    const auto it = std::lower_bound(sp.placed.begin(), sp.placed.end(), newPath.row,
                                     [](const auto &p, int r) { return p.first < r; });
    if (it != sp.placed.end() && it->first == newPath.row)
        return it->second;
    const int old = sp.survivorOldRow(newPath.row);
    const bool reloaded = std::binary_search(sp.reloaded.begin(), sp.reloaded.end(), old);
    return Source{reloaded ? Source::Kind::reloaded : Source::Kind::kept, IndexPath{sp.oldSection, old}};
}

std::optional<IndexPath> BatchUpdate::Plan::newPathForOld(const IndexPath &old) const
{
    // The plan keeps no row counts, so a row past the end of its old section is not caught here;
    // callers must pass one that existed.
    if (old.section < 0 || old.section >= int(oldSectionToNew.size()) || old.row < 0)
        return std::nullopt;
    // Must come before the test of the removed rows: a row that moved out is also listed as
    // removed from its old section, and would be reported as gone.
    if (const auto it = moved.find(old); it != moved.end())
        return it->second;
    const auto n = oldSectionToNew[std::size_t(old.section)];
    if (!n)
        return std::nullopt;
    const SectionPlan &sp = sections[std::size_t(*n)];
    if (sp.fresh || std::binary_search(sp.removed.begin(), sp.removed.end(), old.row)
        || std::binary_search(sp.reloaded.begin(), sp.reloaded.end(), old.row))
        return std::nullopt;
    return IndexPath{*n, sp.survivorNewRow(old.row)};
}

std::optional<int> BatchUpdate::Plan::newSectionForOld(int oldSection) const
{
    if (oldSection < 0 || oldSection >= int(oldSectionToNew.size()))
        return std::nullopt;
    // Empty for a deleted section. A reloaded one still has a new index, though its rows do not
    // keep their cells.
    return oldSectionToNew[oldSection];
}

// Answers either a plan and an empty message, or no plan and the first problem found. The range
// checks come before the code that uses the same numbers as indexes.
std::pair<std::optional<BatchUpdate::Plan>, QString> BatchUpdate::plan(const std::vector<int> &oldCounts,
                                                                      const std::vector<int> &newCounts,
                                                                      const QString &unit) const
{
    auto fail = [](const QString &message) { return std::pair<std::optional<Plan>, QString>{std::nullopt, message}; };
    const int oldN = int(oldCounts.size());
    const int newN = int(newCounts.size());

    // Sections.
    std::set<int> movedFrom, movedTo;
    for (const auto &[from, to] : movedSections) {
        if (from < 0 || from >= oldN)
            return fail(QStringLiteral("Invalid update: attempt to move section %1, but there are only %2 sections before the update").arg(from).arg(oldN));
        if (to < 0 || to >= newN)
            return fail(QStringLiteral("Invalid update: attempt to move section %1 to section %2, but there are only %3 sections after the update").arg(from).arg(to).arg(newN));
        // A failed insertion into either set means that two moves share a start or a target.
        // Reloading a moved section is allowed: it arrives at its new index with fresh rows.
        if (!movedFrom.insert(from).second || !movedTo.insert(to).second || deletedSections.count(from) || insertedSections.count(to))
            return fail(QStringLiteral("Invalid update: section %1 is moved and changed otherwise in the same update").arg(from));
    }
    for (int s : deletedSections) {
        if (s < 0 || s >= oldN)
            return fail(QStringLiteral("Invalid update: attempt to delete section %1, but there are only %2 sections before the update").arg(s).arg(oldN));
    }
    for (int s : reloadedSections) {
        if (s < 0 || s >= oldN || deletedSections.count(s))
            return fail(QStringLiteral("Invalid update: attempt to reload section %1, which is deleted or not there before the update (%2 sections)").arg(s).arg(oldN));
    }
    for (int s : insertedSections) {
        if (s < 0 || s >= newN)
            return fail(QStringLiteral("Invalid update: attempt to insert section %1, but there are only %2 sections after the update").arg(s).arg(newN));
    }
    // Moves do not change the total: 3 sections with 1 deleted and 2 inserted must give 4. This
    // also ensures that the pairing below has exactly one free slot for each section left over.
    const int expectedSections = oldN - int(deletedSections.size()) + int(insertedSections.size());
    if (expectedSections != newN) {
        return fail(QStringLiteral("Invalid update: invalid number of sections. The view has %1 sections after the update, "
                                   "but %2 before, with %3 inserted and %4 deleted")
                        .arg(newN).arg(oldN).arg(insertedSections.size()).arg(deletedSections.size()));
    }

    Plan p;
    // -2 marks a slot nobody has claimed yet, as distinct from -1 for a new section. None is left
    // once the pairing below is done.
    p.oldSectionForNew.assign(newN, -2);
    for (int s : insertedSections)
        p.oldSectionForNew[s] = -1;
    for (const auto &[from, to] : movedSections)
        p.oldSectionForNew[to] = from;
    {
        // Sections neither deleted nor moved fill the free slots in their old order. With 3
        // sections, 0 deleted and one inserted at 1, old 1 goes to slot 0 and old 2 skips the new
        // section to slot 2.
        int next = 0;
        for (int o = 0; o < oldN; ++o) {
            if (deletedSections.count(o) || movedFrom.count(o))
                continue;
            while (next < newN && p.oldSectionForNew[next] != -2)
                ++next;
            p.oldSectionForNew[next] = o;
        }
    }
    // The same pairing turned round; what stays empty is a deleted section.
    p.oldSectionToNew.assign(oldN, std::nullopt);
    for (int n = 0; n < newN; ++n) {
        if (p.oldSectionForNew[n] >= 0)
            p.oldSectionToNew[p.oldSectionForNew[n]] = n;
    }

    // Rows, checked against the sections as they were and as they are.
    for (const IndexPath &d : deletedRows) {
        // The section is tested before its count is read. Deleting a row of a section that is
        // itself deleted is accepted and has no further effect.
        if (d.section < 0 || d.section >= oldN || d.row < 0 || d.row >= oldCounts[d.section])
            return fail(QStringLiteral("Invalid update: attempt to delete %1 %2 from section %3, which has only %4 %1s before the update")
                            .arg(unit).arg(d.row).arg(d.section).arg(d.section >= 0 && d.section < oldN ? oldCounts[d.section] : 0));
    }
    for (const IndexPath &r : reloadedRows) {
        if (r.section < 0 || r.section >= oldN || r.row < 0 || r.row >= oldCounts[r.section] || deletedRows.count(r))
            return fail(QStringLiteral("Invalid update: attempt to reload %1 %2 of section %3, which is deleted or not there before the update")
                            .arg(unit).arg(r.row).arg(r.section));
    }
    for (const IndexPath &i : insertedRows) {
        if (i.section < 0 || i.section >= newN || i.row < 0 || i.row >= newCounts[i.section])
            return fail(QStringLiteral("Invalid update: attempt to insert %1 %2 into section %3, which has only %4 %1s after the update")
                            .arg(unit).arg(i.row).arg(i.section).arg(i.section >= 0 && i.section < newN ? newCounts[i.section] : 0));
    }
    std::set<IndexPath> rowMovedFrom, rowMovedTo;
    for (const auto &[from, to] : movedRows) {
        if (from.section < 0 || from.section >= oldN || from.row < 0 || from.row >= oldCounts[from.section])
            return fail(QStringLiteral("Invalid update: attempt to move %1 %2 of section %3, which is not there before the update").arg(unit).arg(from.row).arg(from.section));
        if (to.section < 0 || to.section >= newN || to.row < 0 || to.row >= newCounts[to.section])
            return fail(QStringLiteral("Invalid update: attempt to move a %1 to %2 of section %3, which is not there after the update").arg(unit).arg(to.row).arg(to.section));
        // Moves are kept in a vector, which does not drop repeats as the sets do, so a row moved
        // twice is caught here.
        if (deletedSections.count(from.section) || !rowMovedFrom.insert(from).second || deletedRows.count(from) || reloadedRows.count(from))
            return fail(QStringLiteral("Invalid update: %1 %2 of section %3 is moved and changed otherwise in the same update").arg(unit).arg(from.row).arg(from.section));
        // Gives each new row a single source, so no row number appears twice in a section's placed
        // list.
        if (!rowMovedTo.insert(to).second || insertedRows.count(to))
            return fail(QStringLiteral("Invalid update: two changes land on %1 %2 of section %3").arg(unit).arg(to.row).arg(to.section));
    }

    // Old rows leaving each old section, and rows placed into each new one.
    std::vector<std::vector<int>> removedFrom(static_cast<std::size_t>(oldN));
    // Grouped by old section, since the section itself may have moved. The checks above keep
    // deleted and moved rows apart, so no row is listed twice.
    for (const IndexPath &d : deletedRows)
        removedFrom[std::size_t(d.section)].push_back(d.row);
    for (const IndexPath &f : rowMovedFrom)
        removedFrom[std::size_t(f.section)].push_back(f.row);
    p.sections.resize(std::size_t(newN));
    for (int n = 0; n < newN; ++n) {
        auto &sp = p.sections[std::size_t(n)];
        const int o = p.oldSectionForNew[n];
        sp.oldSection = o;
        sp.fresh = o < 0 || reloadedSections.count(o);
    }
    for (const IndexPath &i : insertedRows)
        if (!p.sections[std::size_t(i.section)].fresh)
            p.sections[std::size_t(i.section)].placed.emplace_back(i.row, Source{});
    for (const auto &[from, to] : movedRows) {
        auto &sp = p.sections[std::size_t(to.section)];
        // A row moved into a fresh section is left out of `moved` as well, so newPathForOld finds
        // no new place for it and its cell is not kept.
        if (sp.fresh)
            continue;
        sp.placed.emplace_back(to.row, Source{Source::Kind::kept, from});
        p.moved.emplace(from, to);
    }
    // A reloaded row whose section was deleted has no new section and is dropped.
    for (const IndexPath &r : reloadedRows)
        if (const auto n = p.oldSectionToNew[std::size_t(r.section)])
            p.sections[std::size_t(*n)].reloaded.push_back(r.row);
    for (int n = 0; n < newN; ++n) {
        auto &sp = p.sections[std::size_t(n)];
        const int o = sp.oldSection;
        // Fresh sections skip the count check too: their rows are all new, so there is nothing to
        // reconcile with the old count.
        if (sp.fresh)
            continue;
        sp.removed = removedFrom[std::size_t(o)];
        // The lookups use binary search and stop early on these three lists, so all must be
        // ascending.
        std::sort(sp.removed.begin(), sp.removed.end());
        std::sort(sp.placed.begin(), sp.placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        std::sort(sp.reloaded.begin(), sp.reloaded.end());
        const int deleted = int(std::count_if(deletedRows.begin(), deletedRows.end(),
                                               [o](const IndexPath &d) { return d.section == o; }));
        // The removed list holds deleted and moved rows together; they are told apart for the
        // message.
        const int movedOut = int(sp.removed.size()) - deleted;
        const int movedIn = int(std::count_if(movedRows.begin(), movedRows.end(),
                                               [n](const auto &m) { return m.second.section == n; }));
        const int inserted = int(sp.placed.size()) - movedIn;
        const int survivors = oldCounts[o] - int(sp.removed.size());
        // With 5 rows before, 1 deleted, 1 moved out and 2 inserted, 3 survivors and 2 placed rows
        // must make 5. A move within one section counts both as out and as in, so it cancels out.
        if (survivors + inserted + movedIn != newCounts[n]) {
            return fail(QStringLiteral("Invalid update: invalid number of %1s in section %2. The section has %3 %1s after the update "
                                       "and had %4 before; %5 were inserted, %6 deleted, %7 moved in and %8 moved out")
                            .arg(unit).arg(n).arg(newCounts[n]).arg(oldCounts[o]).arg(inserted).arg(deleted).arg(movedIn).arg(movedOut));
        }
    }
    return {std::move(p), QString()};
}

}  // namespace kit
