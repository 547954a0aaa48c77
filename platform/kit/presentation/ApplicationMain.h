#pragma once

#include "platform/kit/application/Application.h"

namespace kit {

// The program's entry: makes the Qt application, launches the kit application with
// the delegate from `delegateFactory` and runs the event loop. A launch that hands its
// URL to an already running instance returns 0 at once; one that cannot reach it returns 1.
int ApplicationMain(int argc, char **argv, Application::DelegateFactory delegateFactory);

}  // namespace kit
