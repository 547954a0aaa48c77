#pragma once

// Whether a page generates cells for the days of the neighbouring months around its own.
enum class MonthGridOutsideDays {
    // Every place of the page before the first (or after the last) day gets a cell.
    fillPage,
    // Those places stay empty: no cell at all.
    off,
};
