#pragma once

#include "platform/kit/views/Color.h"
#include "platform/kit/text/Font.h"

#include <optional>

namespace kit {

struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    bool strikethrough = false;
    bool underline = false;
    std::optional<double> kern;
};

}  // namespace kit
