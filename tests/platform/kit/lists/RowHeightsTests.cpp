#include "ListTestSupport.h"

#include "platform/kit/lists/RowHeights.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace kitlists {
namespace {

// Random inserts, removals and height changes over several runs' worth of rows: every offset,
// the row at each offset and the total agree with sums taken again over a plain list.
TEST(RowHeights, AgreesWithAFullRecomputeAfterRandomChanges)
{
    kit::RowHeights heights;
    std::vector<double> plain;
    std::mt19937 rng(5);
    for (int i = 0; i < 700; ++i) {
        const double h = double(rng() % 60);
        heights.append(h, 2);
        plain.push_back(h);
    }
    for (int step = 0; step < 3000; ++step) {
        const int what = int(rng() % 3);
        if (what == 0 || plain.empty()) {
            const int at = int(rng() % (plain.size() + 1));
            const double h = double(rng() % 60);
            heights.insert(at, h, 0);
            plain.insert(plain.begin() + at, h);
        } else if (what == 1) {
            const int at = int(rng() % plain.size());
            heights.erase(at);
            plain.erase(plain.begin() + at);
        } else {
            const int at = int(rng() % plain.size());
            const double h = double(rng() % 60);
            heights.set(at, h, 1);
            plain[std::size_t(at)] = h;
        }
        if (step % 97 != 0)
            continue;
        ASSERT_EQ(heights.size(), int(plain.size()));
        double y = 0;
        for (int r = 0; r < int(plain.size()); ++r) {
            ASSERT_EQ(heights.offset(r), y) << "step " << step << " row " << r;
            ASSERT_EQ(heights.height(r), plain[std::size_t(r)]);
            // The row that holds a point half way down it (zero-high rows hold no point).
            if (plain[std::size_t(r)] > 0) {
                ASSERT_EQ(heights.rowAt(y + plain[std::size_t(r)] / 2), r) << "step " << step;
            }
            y += plain[std::size_t(r)];
        }
        ASSERT_EQ(heights.total(), y);
    }
    EXPECT_EQ(heights.rowAt(-1), -1);
    EXPECT_EQ(heights.rowAt(heights.total() + 100), heights.size() - 1);
}

TEST(RowHeights, ForgetsOnlyMeasurementsTakenAtAWidth)
{
    kit::RowHeights heights;
    heights.append(10, 0);
    heights.append(20, 1);
    heights.append(30, 2);
    heights.forgetMeasurements();
    EXPECT_EQ(heights.measured(0), 0);
    EXPECT_EQ(heights.measured(1), 0);
    EXPECT_EQ(heights.measured(2), 2);
}

// Random batches of inserted, deleted, moved and reloaded rows over rows of different heights:
// the places of every row and the content size match a table that loads the result afresh,
// and the rows on screen show the right texts.
TEST(TableViewBatchHeights, RandomBatchesMatchAFreshReload)
{
    auto heightOf = [](const QString &text) { return 20.0 + double(qHash(text) % 50); };
    std::vector<QStringList> start = {rows(QStringLiteral("a"), 600), rows(QStringLiteral("b"), 300)};
    auto model = makeModel(start);
    model->height = [&](const kit::IndexPath &p) { return heightOf(model->sections[p.section][p.row]); };
    auto table = makeTable(model);
    std::mt19937 rng(9);
    for (int round = 0; round < 40; ++round) {
        std::vector<QStringList> before = model->sections;
        auto &after = model->sections;
        table->beginUpdates();
        const int changes = 1 + int(rng() % 4);
        std::set<std::pair<int, int>> touchedOld;
        // Deletions and moves named by old places; applied to the model from the last.
        std::vector<std::pair<kit::IndexPath, std::optional<int>>> outs;  // old place, moved to section
        for (int k = 0; k < changes; ++k) {
            const int s = int(rng() % before.size());
            if (before[std::size_t(s)].isEmpty())
                continue;
            const int r = int(rng() % before[std::size_t(s)].size());
            if (!touchedOld.insert({s, r}).second)
                continue;
            const int what = int(rng() % 3);
            if (what == 2) {
                table->reloadRows({kit::IndexPath::forRow(r, s)});
                after[std::size_t(s)][r] = QStringLiteral("re%1_%2").arg(round).arg(k);
                continue;
            }
            outs.emplace_back(kit::IndexPath::forRow(r, s), what == 1 ? std::optional<int>(int(rng() % before.size())) : std::nullopt);
        }
        std::sort(outs.begin(), outs.end(), [](const auto &a, const auto &b) {
            return std::pair(a.first.section, a.first.row) > std::pair(b.first.section, b.first.row);
        });
        std::vector<std::pair<QString, std::optional<kit::IndexPath>>> moving;  // text, old place
        for (const auto &[old, to] : outs) {
            const QString text = after[std::size_t(old.section)].takeAt(old.row);
            if (to)
                moving.emplace_back(text, old);
            else
                table->deleteRows({old});
        }
        // Insertions and arrivals at new places, chosen in the rows after the batch.
        for (int k = 0; k < 1 + int(rng() % 3); ++k)
            moving.emplace_back(QStringLiteral("n%1_%2").arg(round).arg(k), std::nullopt);
        std::vector<std::pair<kit::IndexPath, std::pair<QString, std::optional<kit::IndexPath>>>> ins;
        for (auto &m : moving) {
            const int s = int(rng() % after.size());
            const int r = int(rng() % (after[std::size_t(s)].size() + 1));
            after[std::size_t(s)].insert(r, m.first);
            // Places of the earlier arrivals at or after r in that section move down by one.
            for (auto &[p, what] : ins)
                if (p.section == s && p.row >= r)
                    ++p.row;
            ins.emplace_back(kit::IndexPath::forRow(r, s), m);
        }
        for (const auto &[p, what] : ins) {
            if (what.second)
                table->moveRow(*what.second, p);
            else
                table->insertRows({p});
        }
        table->endUpdates();

        auto check = makeModel(model->sections);
        check->height = [&](const kit::IndexPath &p) { return heightOf(check->sections[p.section][p.row]); };
        auto reference = makeTable(check);
        ASSERT_EQ(table->contentSize(), reference->contentSize()) << "round " << round;
        for (int s = 0; s < int(after.size()); ++s)
            for (int r = 0; r < int(after[std::size_t(s)].size()); ++r)
                ASSERT_EQ(table->rectForRow(kit::IndexPath::forRow(r, s)), reference->rectForRow(kit::IndexPath::forRow(r, s)))
                    << "round " << round << " row " << r << " of section " << s;
        for (auto *cell : table->visibleCells()) {
            const auto p = table->indexPath(cell);
            ASSERT_TRUE(p);
            ASSERT_EQ(static_cast<TextCell *>(cell)->text, after[std::size_t(p->section)][p->row]) << "round " << round;
        }
        // Now and then somewhere else in the list, so batches land on and off screen.
        if (round % 5 == 4)
            table->scrollToRow(kit::IndexPath::forRow(int(rng() % after[0].size()), 0), kit::TableView::ScrollPosition::top, false);
    }
}

}  // namespace
}  // namespace kitlists
