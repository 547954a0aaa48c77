/*
 * Prints the window's controllers and its first paint to standard output when an environment
 * variable is set. The reporting methods check enabled() first and do nothing without it, while
 * describe() builds its text regardless.
 */
#include "app/WindowReport.h"

#include "app/FirstPaintWatch.h"

#include "platform/foundation/Console.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/kit/presentation/Window.h"

#include <QStringList>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

QString typeName(const kit::ViewController *controller)
{
    if (!controller)
        return QStringLiteral("none");
    int status = 0;
    // The demangled name is allocated with malloc, hence the free below, which also accepts null.
    // If demangling fails, the raw type name is used.
    char *name = abi::__cxa_demangle(typeid(*controller).name(), nullptr, nullptr, &status);
    const QString text = QString::fromLatin1(status == 0 && name ? name : typeid(*controller).name());
    std::free(name);
    return text;
}

}  // namespace

bool WindowReport::enabled()
{
    return qEnvironmentVariableIsSet("QUILLORY_WINDOW_REPORT");
}

QString WindowReport::describe(const std::shared_ptr<kit::Window> &window)
{
    if (!window)
        return QStringLiteral("no window");
    const auto root = window->rootViewController();
    QStringList columns;
    if (const auto split = std::dynamic_pointer_cast<kit::SplitViewController>(root)) {
        for (const auto &column : split->viewControllers())
            columns << typeName(column.get());
    } else {
        // Any other root counts as a single column, and a missing one reads "none".
        columns << typeName(root.get());
    }
    // Two columns A and B under a top controller C give "A, B; top: C".
    return columns.join(QStringLiteral(", ")) + QStringLiteral("; top: ") +
           typeName(kit::Application::topViewController(root).get());
}

void WindowReport::report(const QString &event, const std::shared_ptr<kit::Window> &window)
{
    if (!enabled())
        return;
    foundation::print(QStringLiteral("window ") + event + QStringLiteral(": ") + describe(window));
    // Flushed at once, as output to a pipe is buffered and a waiting reader would not see the line
    // yet.
    std::fflush(stdout);
}

void WindowReport::reportFirstPaint(const std::shared_ptr<kit::Window> &window)
{
    if (!enabled() || !window)
        return;
    // Null until Qt has created the native window, so an earlier call installs no watch.
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    handle->installEventFilter(new FirstPaintWatch(handle, [] {
        foundation::print(QStringLiteral("window painted"));
        std::fflush(stdout);
    }));
}
