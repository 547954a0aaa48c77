#pragma once

namespace kit {

// The text styles a font can be scaled for.
enum class TextStyle { largeTitle, title1, title2, title3, headline, subheadline, body, callout, footnote, caption1, caption2 };

}  // namespace kit
