// The test framework and widgets, parsed once per test program.
#pragma once

#include "Widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
