#include "platform/kit/lists/BatchUpdate.h"

#include <map>

namespace kit {

bool BatchUpdate::isEmpty() const
{
    return insertedSections.empty() && deletedSections.empty() && reloadedSections.empty() && movedSections.empty()
        && insertedRows.empty() && deletedRows.empty() && reloadedRows.empty() && movedRows.empty();
}

std::optional<IndexPath> BatchUpdate::Plan::newPathForOld(const IndexPath &old) const
{
    if (old.section < 0 || old.section >= int(oldToNew.size()))
        return std::nullopt;
    const auto &rowsOfSection = oldToNew[old.section];
    if (old.row < 0 || old.row >= int(rowsOfSection.size()))
        return std::nullopt;
    return rowsOfSection[old.row];
}

std::optional<int> BatchUpdate::Plan::newSectionForOld(int oldSection) const
{
    if (oldSection < 0 || oldSection >= int(oldSectionToNew.size()))
        return std::nullopt;
    return oldSectionToNew[oldSection];
}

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
    const int expectedSections = oldN - int(deletedSections.size()) + int(insertedSections.size());
    if (expectedSections != newN) {
        return fail(QStringLiteral("Invalid update: invalid number of sections. The view has %1 sections after the update, "
                                   "but %2 before, with %3 inserted and %4 deleted")
                        .arg(newN).arg(oldN).arg(insertedSections.size()).arg(deletedSections.size()));
    }

    Plan p;
    p.oldSectionForNew.assign(newN, -2);
    for (int s : insertedSections)
        p.oldSectionForNew[s] = -1;
    for (const auto &[from, to] : movedSections)
        p.oldSectionForNew[to] = from;
    {
        int next = 0;
        for (int o = 0; o < oldN; ++o) {
            if (deletedSections.count(o) || movedFrom.count(o))
                continue;
            while (next < newN && p.oldSectionForNew[next] != -2)
                ++next;
            p.oldSectionForNew[next] = o;
        }
    }
    p.oldSectionToNew.assign(oldN, std::nullopt);
    for (int n = 0; n < newN; ++n) {
        if (p.oldSectionForNew[n] >= 0)
            p.oldSectionToNew[p.oldSectionForNew[n]] = n;
    }

    // Rows, checked against the sections as they were and as they are.
    for (const IndexPath &d : deletedRows) {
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
        if (deletedSections.count(from.section) || !rowMovedFrom.insert(from).second || deletedRows.count(from) || reloadedRows.count(from))
            return fail(QStringLiteral("Invalid update: %1 %2 of section %3 is moved and changed otherwise in the same update").arg(unit).arg(from.row).arg(from.section));
        if (!rowMovedTo.insert(to).second || insertedRows.count(to))
            return fail(QStringLiteral("Invalid update: two changes land on %1 %2 of section %3").arg(unit).arg(to.row).arg(to.section));
    }

    p.rows.resize(newN);
    p.oldToNew.resize(oldN);
    p.oldRowSurvives.resize(oldN);
    for (int o = 0; o < oldN; ++o) {
        p.oldToNew[o].assign(oldCounts[o], std::nullopt);
        p.oldRowSurvives[o].assign(oldCounts[o], false);
    }
    for (int n = 0; n < newN; ++n) {
        const int o = p.oldSectionForNew[n];
        auto &rows = p.rows[n];
        rows.assign(newCounts[n], Source{});
        const bool wholeSectionFresh = o < 0 || reloadedSections.count(o);
        if (wholeSectionFresh) {
            if (o >= 0) {
                for (int r = 0; r < oldCounts[o]; ++r)
                    p.oldRowSurvives[o][r] = true;
            }
            continue;
        }
        std::vector<Source> survivors;
        int deleted = 0, movedOut = 0;
        for (int r = 0; r < oldCounts[o]; ++r) {
            const IndexPath old{o, r};
            if (deletedRows.count(old)) {
                ++deleted;
                continue;
            }
            if (rowMovedFrom.count(old)) {
                ++movedOut;
                continue;
            }
            survivors.push_back(Source{reloadedRows.count(old) ? Source::Kind::reloaded : Source::Kind::kept, old});
        }
        std::vector<bool> fixed(newCounts[n], false);
        int inserted = 0, movedIn = 0;
        for (const IndexPath &i : insertedRows) {
            if (i.section == n) {
                fixed[i.row] = true;
                ++inserted;
            }
        }
        for (const auto &[from, to] : movedRows) {
            if (to.section == n) {
                fixed[to.row] = true;
                rows[to.row] = Source{Source::Kind::kept, from};
                ++movedIn;
            }
        }
        if (int(survivors.size()) + inserted + movedIn != newCounts[n]) {
            return fail(QStringLiteral("Invalid update: invalid number of %1s in section %2. The section has %3 %1s after the update "
                                       "and had %4 before; %5 were inserted, %6 deleted, %7 moved in and %8 moved out")
                            .arg(unit).arg(n).arg(newCounts[n]).arg(oldCounts[o]).arg(inserted).arg(deleted).arg(movedIn).arg(movedOut));
        }
        std::size_t next = 0;
        for (int r = 0; r < newCounts[n]; ++r) {
            if (!fixed[r])
                rows[r] = survivors[next++];
        }
    }
    // Rows moved out of sections that are themselves new or reloaded still need their old place known.
    for (int n = 0; n < newN; ++n) {
        for (int r = 0; r < int(p.rows[n].size()); ++r) {
            const Source &s = p.rows[n][r];
            if (s.kind == Source::Kind::fresh)
                continue;
            p.oldRowSurvives[s.old.section][s.old.row] = true;
            if (s.kind == Source::Kind::kept)
                p.oldToNew[s.old.section][s.old.row] = IndexPath{n, r};
        }
    }
    return {std::move(p), QString()};
}

}  // namespace kit
