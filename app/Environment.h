#pragma once

#include "app/EnvironmentType.h"

// The process-wide build environment. It starts as Production; nothing reads or changes it.
namespace Environment {
inline EnvironmentType current = EnvironmentType::Production;
}
