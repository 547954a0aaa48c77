#pragma once

#include <utility>
#include <vector>

namespace kit {

// The heights of one section's rows and whether each was measured, kept in runs of a few
// hundred rows with the sum of each run, so that a row's offset, the row at an offset, and a
// row inserted or removed cost the run and the number of runs, never a pass over every row.
class RowHeights {
public:
    // Per row: 0 not measured yet, 1 measured at the table's width, 2 given by the delegate.
    using Measured = char;

    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    double height(int row) const;
    Measured measured(int row) const;
    void set(int row, double height, Measured measured);
    void setMeasured(int row, Measured measured);
    void insert(int row, double height, Measured measured);
    void erase(int row);
    void clear();
    void append(double height, Measured measured);

    // The sum of the heights of the rows before `row` (row == size(): of all rows).
    double offset(int row) const;
    double total() const;
    // The last row whose offset is at or above `y` (the row that holds y); -1 when there are no
    // rows or y lies above the first.
    int rowAt(double y) const;
    // Rows measured at the table's width (1) count as not measured (0) again.
    void forgetMeasurements();

private:
    struct Run {
        std::vector<double> heights;
        std::vector<Measured> measured;
        double sum = 0;
    };
    // The run that holds `row`, and the row's place in it.
    std::pair<int, int> locate(int row) const;
    void resum(Run &run);
    void indexRuns() const;
    void split(int run);

    std::vector<Run> runs_;
    int size_ = 0;
    // Per run: its first row and its top; built again after a change, from the runs' sums.
    mutable std::vector<int> firstRows_;
    mutable std::vector<double> tops_;
    mutable bool indexed_ = false;
};

}  // namespace kit
