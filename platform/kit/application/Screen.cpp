/*
 * Reports the main screen's scale and bounds, from an installed provider or else from Qt's primary
 * screen. The provider is one mutex-guarded slot for the process, which ScopedScreenMetrics fills
 * and then empties.
 */
#include "platform/kit/application/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <mutex>

namespace kit {
namespace {
std::mutex providerMutex;
std::function<ScreenMetrics()> &provider()
{
    static std::function<ScreenMetrics()> p;
    return p;
}
}  // namespace

Screen &Screen::main()
{
    static Screen screen;
    return screen;
}

ScreenMetrics Screen::metrics() const
{
    std::function<ScreenMetrics()> p;
    {
        std::lock_guard<std::mutex> lock(providerMutex);
        // Copied so that the provider runs without the lock held.
        p = provider();
    }
    if (p)
        return p();
    ScreenMetrics m;
    // Null when no screen is available; ScreenMetrics then keeps its defaults.
    if (auto *s = QGuiApplication::primaryScreen()) {
        m.scale = s->devicePixelRatio();
        // Qt gives the geometry in device-independent pixels: a 3840 by 2160 panel at scale 2 has
        // bounds of 1920 by 1080.
        m.bounds = QRectF(s->geometry());
    }
    return m;
}

double Screen::scale() const
{
    // Each call gathers the metrics anew, so take metrics() once where scale and bounds must
    // agree.
    return metrics().scale;
}

QRectF Screen::bounds() const
{
    return metrics().bounds;
}

void Screen::setMetricsProvider(std::function<ScreenMetrics()> p)
{
    std::lock_guard<std::mutex> lock(providerMutex);
    provider() = std::move(p);
}

ScopedScreenMetrics::ScopedScreenMetrics(ScreenMetrics metrics)
{
    Screen::setMetricsProvider([metrics] { return metrics; });
}

ScopedScreenMetrics::~ScopedScreenMetrics()
{
    Screen::setMetricsProvider(nullptr);
}

}  // namespace kit
