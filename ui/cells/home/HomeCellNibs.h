#pragma once

// Registers the nibs of the home column's cells and search header (idempotent).
void registerHomeCellNibs();
