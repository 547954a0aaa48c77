#pragma once

#include <QString>

#include <memory>

namespace kit { class Window; }

// With QUILLORY_WINDOW_REPORT set in the environment, the program prints one line on standard
// output whenever its window is shown, a URL was opened or a URL waits behind an alert, naming the
// screens in its columns and the one on top, and once when the window's first frame is drawn.
// Programs that drive the real binary (the end-to-end test, the start-up timing) wait for these lines.
class WindowReport {
public:
    static bool enabled();
    // "window <event>: <first column>, <second column>; top: <topmost screen>"
    static void report(const QString &event, const std::shared_ptr<kit::Window> &window);
    // "window painted" once the first exposure of `window` has been drawn.
    static void reportFirstPaint(const std::shared_ptr<kit::Window> &window);
    // The screens as the report names them (their types).
    static QString describe(const std::shared_ptr<kit::Window> &window);
};
