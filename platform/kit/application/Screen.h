#pragma once

#include <QRectF>

#include <functional>

namespace kit {

// The main screen's metrics. The desktop values come from Qt's primary screen;
// tests install fixed ones.
struct ScreenMetrics {
    double scale = 1.0;
    QRectF bounds;
};

class Screen {
public:
    static Screen &main();

    double scale() const;
    QRectF bounds() const;

    // nullptr restores the primary screen.
    static void setMetricsProvider(std::function<ScreenMetrics()> provider);

private:
    Screen() = default;
    ScreenMetrics metrics() const;
};

class ScopedScreenMetrics {
public:
    explicit ScopedScreenMetrics(ScreenMetrics metrics);
    ~ScopedScreenMetrics();
    ScopedScreenMetrics(const ScopedScreenMetrics &) = delete;
    ScopedScreenMetrics &operator=(const ScopedScreenMetrics &) = delete;
};

}  // namespace kit
