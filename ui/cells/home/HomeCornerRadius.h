#pragma once

// The corner radius of a home grid tile and of the home search field.
inline constexpr double homeCornerRadius = 10;
