#pragma once

// Registers the nibs of the choice cells, swatches, icon cells and the grid's footer line.
void registerPickerCellNibs();
