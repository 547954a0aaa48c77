#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace kit {

struct OpenURLOptions {
    QString sourceApplication;
    bool openInPlace = false;
};

// A URL handed to the program (on the command line or by a later launch).
struct OpenURLContext {
    QUrl url;
    OpenURLOptions options;
};

}  // namespace kit
