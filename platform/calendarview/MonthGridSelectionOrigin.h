#pragma once

// Who made a selection: code (through MonthGridView::select) or the user (a click).
enum class MonthGridSelectionOrigin { programmatic, user };
