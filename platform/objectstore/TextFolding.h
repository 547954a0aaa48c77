#pragma once

#include <QString>

namespace objectstore {

// Text comparison helpers on ICU, shared by the SQL functions and in-memory evaluation.
namespace TextFolding {
// Case folding and/or removal of diacritics (canonical decomposition, marks dropped).
QString fold(const QString &text, bool caseInsensitive, bool diacriticInsensitive);
// "contains" after folding both sides; false for an empty needle.
bool contains(const QString &haystack, const QString &needle, int options);
// The same for a haystack in UTF-8, as the store hands it over; an ASCII one is searched in
// place, without a copy.
bool containsUtf8(const char *haystack, int length, const QString &needle, int options);
// The user's collation, case-insensitive (secondary strength), with a code-point tie-break
// left to the caller.
int localizedCaseInsensitiveCompare(const QString &a, const QString &b);
// For tests: the locale of the collation ("" = the default locale).
void setCollationLocale(const QString &icuLocale);
}  // namespace TextFolding

}  // namespace objectstore
