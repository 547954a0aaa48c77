#pragma once

// The view model of a day cell; the screens configure their cells from the grid's cell state instead.
struct DateCellViewModel {};
