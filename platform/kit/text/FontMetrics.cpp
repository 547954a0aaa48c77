/*
 * Multiplies font sizes and plain values by a factor that one process-wide provider gives for the
 * text style: at a factor of 1.5, 16 points become 24.
 */
#include "platform/kit/text/FontMetrics.h"

#include <mutex>

namespace kit {
namespace {
std::mutex providerMutex;
std::function<double(TextStyle)> &provider()
{
    static std::function<double(TextStyle)> p;
    return p;
}
}  // namespace

void FontMetrics::setScaleProvider(std::function<double(TextStyle)> p)
{
    std::lock_guard<std::mutex> lock(providerMutex);
    provider() = std::move(p);
}

double FontMetrics::scaleFactor(TextStyle style)
{
    std::function<double(TextStyle)> p;
    {
        std::lock_guard<std::mutex> lock(providerMutex);
        // Copied under the lock and called outside it, so a provider may call back into this class
        // without deadlock.
        p = provider();
    }
    return p ? p(style) : 1.0;
}

Font FontMetrics::scaledFont(const Font &font) const
{
    return font.withSize(font.pointSize() * scaleFactor(style_));
}

double FontMetrics::scaledValue(double value) const
{
    return value * scaleFactor(style_);
}

}  // namespace kit
