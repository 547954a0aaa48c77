#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace mail {

// Which URL schemes the desktop has a program for ("x-scheme-handler/<scheme>").
class URLSchemeHandlers {
public:
    static URLSchemeHandlers &shared();

    bool hasHandler(const QString &scheme) const;
    // A valid URL whose scheme has a handler.
    bool canOpenURL(const QUrl &url) const;

    // Tests fix the answer; nullptr goes back to asking the desktop.
    using Query = std::function<bool(const QString &scheme)>;
    void setQuery(Query query) { query_ = std::move(query); }

    // RFC 3986 scheme syntax; anything else is never asked about.
    static bool isValidScheme(const QString &scheme);

private:
    URLSchemeHandlers() = default;
    static bool askDesktop(const QString &scheme);

    Query query_;
};

}  // namespace mail
