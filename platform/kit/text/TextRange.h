#pragma once

namespace kit {

// A stretch of text in UTF-16 code units (QString positions), as text delegates get it.
struct TextRange {
    int location = 0;
    int length = 0;
    bool operator==(const TextRange &) const = default;
};

}  // namespace kit
