#pragma once

#include "platform/kit/text/Font.h"
#include "platform/kit/text/TextStyle.h"

#include <functional>

namespace kit {

// Scales fonts for a text style, following the user's text-size setting. The
// desktop has no such setting: the factor is 1 unless a provider says otherwise.
class FontMetrics {
public:
    explicit FontMetrics(TextStyle style) : style_(style) {}
    static FontMetrics defaultMetrics() { return FontMetrics(TextStyle::body); }

    Font scaledFont(const Font &font) const;
    double scaledValue(double value) const;
    TextStyle textStyle() const { return style_; }

    // nullptr restores the identity factor.
    static void setScaleProvider(std::function<double(TextStyle)> provider);
    static double scaleFactor(TextStyle style);

private:
    TextStyle style_;
};

}  // namespace kit
