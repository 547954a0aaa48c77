#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace kit {

struct OpenURLOptions {
    QString sourceApplication;
    bool openInPlace = false;
};

// A URL handed to the program (on the command line or by a later launch). QUrl folds
// the host to lower case; the text as given keeps it ("quillory://todayList").
struct OpenURLContext {
    QUrl url;
    QString absoluteString;
    OpenURLOptions options;

    static OpenURLContext fromString(const QString &text)
    {
        return OpenURLContext{QUrl(text, QUrl::StrictMode), text, {}};
    }
};

}  // namespace kit
