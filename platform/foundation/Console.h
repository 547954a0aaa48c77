#pragma once

#include <QString>
#include <functional>

namespace foundation {

// Console lines the program prints (traces, dropped errors). Tests capture them.
void print(const QString &line);
// Replaces the sink for the life of the returned guard's scope; nullptr restores stdout.
void setPrintSink(std::function<void(const QString &)> sink);

}  // namespace foundation
