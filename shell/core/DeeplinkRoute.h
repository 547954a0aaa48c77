#pragma once

#include <QString>
#include <optional>

// The pieces of a URL text that deeplink routing reads, split by the generic URL syntax.
// Case is kept as given (a host such as "listSettings" must not be folded).
struct DeeplinkRoute {
    std::optional<QString> scheme;
    std::optional<QString> host;   // percent-decoded
    QString path;                  // percent-decoded; empty when the URL has none

    static DeeplinkRoute parse(const QString &url);
    // "/" + host + path for the program's own scheme with a host; the path alone otherwise.
    QString route() const;

    static const QString &programScheme();
};
