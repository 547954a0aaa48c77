#pragma once

// How the built screen will be shown, handed through to the module's assembly.
enum class ModulePresentationStyle : int {
    present = 0,
    push = 1,
    child = 2,
    custom = 3,
};
