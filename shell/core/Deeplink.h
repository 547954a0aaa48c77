#pragma once

#include <QString>
#include <any>

// A URL that opened the program, with an optional object for the screens it leads to
// (the scene puts its home screen there). `url` is the text as received.
struct Deeplink {
    QString url;
    std::any object;   // empty when absent
};
