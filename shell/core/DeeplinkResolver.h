#pragma once

#include "shell/core/Deeplink.h"
#include "shell/core/IAssemblyContainer.h"
#include "shell/core/Module.h"
#include "shell/core/Transition.h"

#include <vector>

// Finds the registered module a URL routes to. URLs come from outside: anything that does
// not resolve prints one "⛔ " line and throws an ErrorBuilder, and nothing else happens.
namespace DeeplinkResolver {

// The module whose pattern matches the URL first, trying the patterns in descending order.
Module resolveModule(const QString &url, const std::vector<Module> &modules);

// Every module's patterns, in the order they are tried.
QStringList orderedPatterns(const std::vector<Module> &modules);

// In a pattern "%@" stands for one or more characters; the route must begin with "/" and the pattern.
bool matchesPattern(const QString &pattern, const QString &route);

// The steps a deeplink stands for: the registry's modules, the matching module's navigation
// handler, and its transitions, ready to be performed in order. Throws on any failure.
std::vector<Transition> transitions(const Deeplink &deeplink, IAssemblyContainer &container);

// The URL as it appears in printed lines and messages: control characters are percent-encoded.
QString printableUrl(const QString &url);

}  // namespace DeeplinkResolver
