#pragma once

#include "modules/home/home/HomeModuleLinks.h"

// The inputs Home opens the other modules with, and which list a shown screen is, built from
// those modules' own types.
HomeModuleLinks homeModuleLinks();
