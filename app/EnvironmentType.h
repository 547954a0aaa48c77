#pragma once

// The kind of build the program is.
enum class EnvironmentType { Production, Development };
