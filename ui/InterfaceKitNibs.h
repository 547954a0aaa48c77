#pragma once

// Registers the nibs of the interface kit's rows, bars, headers and banners (idempotent).
void registerInterfaceKitNibs();
