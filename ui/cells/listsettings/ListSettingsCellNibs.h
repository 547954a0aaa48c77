#pragma once

// Registers the nibs of the list-settings grid's cells (idempotent).
void registerListSettingsCellNibs();
