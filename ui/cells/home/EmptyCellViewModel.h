#pragma once

// A home cell with nothing to show.
struct EmptyCellViewModel {};
