#pragma once

#include <QString>
#include <QUrl>

#include <vector>

namespace kit {

// Finds links in plain text: http, https and mailto URLs, "www." addresses (read as
// https) and e-mail addresses (read as mailto). Nothing else becomes a link, and only
// those three schemes may be opened.
class LinkDetector {
public:
    struct Link {
        int start = 0;   // UTF-16 position in the text
        int length = 0;
        QUrl url;
    };

    static std::vector<Link> detect(const QString &text);
    static bool isOpenable(const QUrl &url);
};

}  // namespace kit
