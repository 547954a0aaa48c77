#pragma once

#include <QString>

namespace kit {

// What a screen lays out of a text it shows whole elsewhere: names and notes are kept in full,
// but a row, cell or header never shapes more than it could show. The cut is made before any
// measuring, in time proportional to what is kept, not to the whole text.
namespace TextBounds {

// Marks stacked on one character beyond this draw as one smear; they are left out.
constexpr int kMostMarksPerCharacter = 8;

// At most `maxCharacters` characters of `text` (a character with its marks counts once; a
// surrogate pair is never split), each with at most kMostMarksPerCharacter marks, and "…" when
// anything was left out.
QString forLayout(const QString &text, int maxCharacters);

// Characters any one-line text could show at any window width.
constexpr int kOneLine = 1000;

}  // namespace TextBounds

}  // namespace kit
