#include "shell/core/ErrorBuilder.h"
