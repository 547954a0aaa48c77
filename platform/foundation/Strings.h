#pragma once

#include <QString>

namespace foundation {

// The string table "Localizable" (resources/strings/Localizable.json).
// A missing key shows "**" + key + "**".
QString localized(const QString &key);
// A counted text: the table holds plural categories ("one", "other", …) whose text has "%d" for the count.
QString localizedPlural(const QString &key, qint64 count);
// Whether the table has `key` (tests check every key the code uses).
bool hasLocalizedKey(const QString &key);
// The language the texts are chosen for (ICU plural rules); default "en".
void setStringsLocale(const QString &icuLocale);

}  // namespace foundation
