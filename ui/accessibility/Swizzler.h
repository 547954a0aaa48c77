#pragma once

// Switches the accessibility identifiers on for the rest of the process: once called,
// every controller is walked after its viewDidLoad, every view loaded from a nib after its
// awakeFromNib, and a navigation item after it gets a left or right bar button item (see
// Accessible.h). Views loaded before the call are not revisited. Main thread only.
class Swizzler {
public:
    static Swizzler &shared();

    // Installs the hooks the first time; later calls do nothing.
    void performSwizzlingsIfNeeded();

    // Takes the hooks out again, so that a test can see the switched-off state.
    void resetForTesting();

    bool isSwizzled = false;

private:
    Swizzler() = default;
};
