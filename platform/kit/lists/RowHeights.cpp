/*
 * Answers height, offset and hit queries over rows stored in runs, by way of an index holding each
 * run's first row and top. A change of height or row count only marks that index stale; the next
 * query rebuilds it from the runs' sums, so many changes in a row cost one rebuild. Heights and
 * flags are parallel vectors and must change together. height(), measured(), set() and erase()
 * expect a row that exists.
 */
#include "platform/kit/lists/RowHeights.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace kit {
namespace {
// Rows per run: a run is split in two at twice this many.
constexpr int runRows = 256;
}  // namespace

void RowHeights::indexRuns() const
{
    if (indexed_)
        return;
    firstRows_.resize(runs_.size());
    tops_.resize(runs_.size());
    int first = 0;
    double top = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        firstRows_[i] = first;
        tops_[i] = top;
        first += int(runs_[i].heights.size());
        top += runs_[i].sum;
    }
    indexed_ = true;
}

std::pair<int, int> RowHeights::locate(int row) const
{
    indexRuns();
    // The run before the first one that starts past the row holds it: with first rows 0, 256 and
    // 512, row 300 is at place 44 of run 1.
    const auto it = std::upper_bound(firstRows_.begin(), firstRows_.end(), row);
    const int run = int(it - firstRows_.begin()) - 1;
    return {run, row - firstRows_[std::size_t(run)]};
}

void RowHeights::resum(Run &run)
{
    // Summed again rather than adjusted, so no rounding piles up over many changes.
    double sum = 0;
    for (const double h : run.heights)
        sum += h;
    run.sum = sum;
    indexed_ = false;
}

double RowHeights::height(int row) const
{
    const auto [run, at] = locate(row);
    return runs_[std::size_t(run)].heights[std::size_t(at)];
}

RowHeights::Measured RowHeights::measured(int row) const
{
    const auto [run, at] = locate(row);
    return runs_[std::size_t(run)].measured[std::size_t(at)];
}

void RowHeights::set(int row, double height, Measured measured)
{
    const auto [run, at] = locate(row);
    Run &r = runs_[std::size_t(run)];
    r.measured[std::size_t(at)] = measured;
    // An unchanged height leaves the sums and the index as they are.
    if (r.heights[std::size_t(at)] != height) {
        r.heights[std::size_t(at)] = height;
        resum(r);
    }
}

void RowHeights::setMeasured(int row, Measured measured)
{
    const auto [run, at] = locate(row);
    runs_[std::size_t(run)].measured[std::size_t(at)] = measured;
}

void RowHeights::split(int run)
{
    Run &r = runs_[std::size_t(run)];
    const auto half = std::ptrdiff_t(r.heights.size() / 2);
    Run tail;
    tail.heights.assign(r.heights.begin() + half, r.heights.end());
    tail.measured.assign(r.measured.begin() + half, r.measured.end());
    r.heights.erase(r.heights.begin() + half, r.heights.end());
    r.measured.erase(r.measured.begin() + half, r.measured.end());
    resum(r);
    resum(tail);
    // This comes last because it may move the storage of runs_, after which r no longer refers to
    // a run.
    runs_.insert(runs_.begin() + run + 1, std::move(tail));
}

void RowHeights::insert(int row, double height, Measured measured)
{
    if (runs_.empty())
        runs_.emplace_back();
    int run = 0, at = 0;
    // locate() finds only rows that exist, so an insertion at the end, or into an empty list, goes
    // to the tail of the last run.
    if (row >= size_) {
        run = int(runs_.size()) - 1;
        at = int(runs_.back().heights.size());
    } else {
        std::tie(run, at) = locate(row);
    }
    Run &r = runs_[std::size_t(run)];
    r.heights.insert(r.heights.begin() + at, height);
    r.measured.insert(r.measured.begin() + at, measured);
    ++size_;
    resum(r);
    if (int(r.heights.size()) >= 2 * runRows)
        split(run);
}

void RowHeights::append(double height, Measured measured)
{
    // Appending fills runs to half the splitting size, which leaves room for later insertions.
    if (runs_.empty() || int(runs_.back().heights.size()) >= runRows)
        runs_.emplace_back();
    Run &r = runs_.back();
    r.heights.push_back(height);
    r.measured.push_back(measured);
    r.sum += height;
    ++size_;
    indexed_ = false;
}

void RowHeights::erase(int row)
{
    const auto [run, at] = locate(row);
    Run &r = runs_[std::size_t(run)];
    r.heights.erase(r.heights.begin() + at);
    r.measured.erase(r.measured.begin() + at);
    --size_;
    // No run stays empty, so runs_ is empty exactly when there are no rows, as offset(), total()
    // and rowAt() assume.
    if (r.heights.empty())
        runs_.erase(runs_.begin() + run);
    else
        resum(r);
    // Needed for the branch that drops a run, which does not pass through resum().
    indexed_ = false;
}

void RowHeights::clear()
{
    runs_.clear();
    size_ = 0;
    indexed_ = false;
}

double RowHeights::offset(int row) const
{
    if (row <= 0 || runs_.empty())
        return 0;
    if (row >= size_)
        return total();
    const auto [run, at] = locate(row);
    const Run &r = runs_[std::size_t(run)];
    double y = tops_[std::size_t(run)];
    for (int i = 0; i < at; ++i)
        y += r.heights[std::size_t(i)];
    return y;
}

double RowHeights::total() const
{
    if (runs_.empty())
        return 0;
    indexRuns();
    return tops_.back() + runs_.back().sum;
}

int RowHeights::rowAt(double y) const
{
    if (runs_.empty() || y < 0)
        return -1;
    indexRuns();
    // With tops 0 and 11264, a y of 12000 falls in run 1. A y past the end gives the last row, so
    // a caller that cares must check that row's bottom.
    const auto it = std::upper_bound(tops_.begin(), tops_.end(), y);
    const int run = int(it - tops_.begin()) - 1;
    if (run < 0)
        return -1;
    const Run &r = runs_[std::size_t(run)];
    double top = tops_[std::size_t(run)];
    int at = 0;
    // The last row of the run whose top is at or above y.
    for (int i = 1; i < int(r.heights.size()); ++i) {
        top += r.heights[std::size_t(i - 1)];
        if (top > y)
            break;
        at = i;
    }
    return firstRows_[std::size_t(run)] + at;
}

void RowHeights::forgetMeasurements()
{
    // Only the flags change: the old heights stay in use as estimates until the rows are measured
    // again.
    for (Run &r : runs_)
        for (Measured &m : r.measured)
            if (m == 1)
                m = 0;
}

}  // namespace kit
