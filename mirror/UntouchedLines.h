#pragma once

#include <QString>

// Puts back, byte for byte, what a rewrite of a calendar object did not change. libical reads a
// text and writes it out again in its own way (a value list split into one line a value, a
// VALUE parameter that only restates the default dropped, its own folding), and other clients
// can stumble on that form. So a property of the to-do whose lines come out as they did when the
// previous text was only read and written again is taken from the previous text as it stood;
// only what changed takes the new lines.
namespace UntouchedLines {
// `previous`: the server's text; `reread`: that text read and written again unchanged;
// `encoded`: it written again with the changes. Each is one VCALENDAR.
QString keep(const QString &previous, const QString &reread, const QString &encoded);
}  // namespace UntouchedLines
