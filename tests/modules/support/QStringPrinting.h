#pragma once

#include <QString>

#include <ostream>

// Lets failed expectations show QString values as text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
