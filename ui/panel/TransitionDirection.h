#pragma once

// Which way a panel's pan steers its transition.
enum class TransitionDirection { present, dismiss };
