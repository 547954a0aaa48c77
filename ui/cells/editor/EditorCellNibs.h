#pragma once

// Registers the nibs of the repeat screens' rows: pickers, explanations, choices and value rows.
void registerEditorCellNibs();
