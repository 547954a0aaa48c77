#pragma once

// Registers the nibs of the settings, appearance and sort rows and of the theme tile (idempotent).
void registerSettingsCellNibs();
