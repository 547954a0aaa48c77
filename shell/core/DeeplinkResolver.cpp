/*
 * Turns a URL into navigation steps. The URL is reduced to a route, the registered patterns are
 * tried against it in descending order, and the first hit picks the module whose navigation
 * handler supplies the steps. Matching uses the raw URL, while printed lines and thrown messages
 * carry its escaped form.
 */
#include "shell/core/DeeplinkResolver.h"

#include "platform/foundation/Console.h"
#include "shell/core/DeeplinkRoute.h"
#include "shell/core/ErrorBuilder.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace DeeplinkResolver {

QString printableUrl(const QString &url)
{
    QString out;
    out.reserve(url.size());
    for (const QChar c : url) {
        // An escape character, 0x1b, comes out as "%1B"; the zero padding turns a tab into "%09".
        const char16_t u = c.unicode();
        // Keep terminal control sequences in outside input from reaching the console.
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            out += QStringLiteral("%%1").arg(uint(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

namespace {
// The patterns are the registered modules' few names, while URLs come from outside in any
// number: each pattern is compiled once per thread, not once per URL.
const QRegularExpression &expressionFor(const QString &pattern)
{
    thread_local QHash<QString, QRegularExpression> compiled;
    auto it = compiled.find(pattern);
    if (it == compiled.end()) {
        // Only the text between placeholders is escaped, so "a%@b" becomes ^\/a.+b.* and a dot in
        // a name stays literal. The closing .* lets the route run on after the pattern.
        const QStringList pieces = pattern.split(QStringLiteral("%@"));
        QStringList escaped;
        escaped.reserve(pieces.size());
        for (const auto &piece : pieces)
            escaped << QRegularExpression::escape(piece);
        it = compiled.insert(pattern, QRegularExpression(QStringLiteral("^\\/") + escaped.join(QStringLiteral(".+"))
                                                         + QStringLiteral(".*")));
    }
    // The reference points into the table and may dangle after a later insert, so it must be used
    // at once.
    return *it;
}
}  // namespace

bool matchesPattern(const QString &pattern, const QString &route)
{
    return expressionFor(pattern).match(route).hasMatch();
}

QStringList orderedPatterns(const std::vector<Module> &modules)
{
    QStringList patterns;
    for (const auto &module : modules)
        if (module.deeplinks)
            patterns << *module.deeplinks;
    // Descending, so that a longer name is tried before a shorter one it begins with.
    std::stable_sort(patterns.begin(), patterns.end(), [](const QString &a, const QString &b) { return a > b; });
    return patterns;
}

Module resolveModule(const QString &url, const std::vector<Module> &modules)
{
    const QString route = DeeplinkRoute::parse(url).route();

    const QStringList patterns = orderedPatterns(modules);

    // With "list" and "listSettings" registered, the route "/listSettings" fits both, and the
    // descending order makes "listSettings" win.
    const auto matching = std::find_if(patterns.cbegin(), patterns.cend(), [&](const QString &p) { return matchesPattern(p, route); });
    const QString shown = printableUrl(url);
    if (matching == patterns.cend()) {
        foundation::print(QStringLiteral("⛔ can't resolve deeplink ") + shown);
        throw ErrorBuilder::cannotResolveDeeplink(shown);
    }
    // When two modules carry the same pattern, the one earlier in the list is returned.
    for (const auto &module : modules)
        if (module.deeplinks && module.deeplinks->contains(*matching))
            return module;
    foundation::print(QStringLiteral("⛔ can't resolve module for deeplink ") + shown);
    throw ErrorBuilder::cannotResolveModuleForDeeplink(shown);
}

std::vector<Transition> transitions(const Deeplink &deeplink, IAssemblyContainer &container)
{
    const Module module = resolveModule(deeplink.url, container.modules());
    // A null handler means no steps, not an error; a URL that does not resolve has already thrown
    // above.
    const auto handler = container.navigationHandler(module);
    if (!handler)
        return {};
    return handler->transitions(deeplink);
}

}  // namespace DeeplinkResolver

