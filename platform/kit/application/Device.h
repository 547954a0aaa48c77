#pragma once

#include "platform/kit/application/UserInterfaceIdiom.h"

#include <functional>

namespace kit {

// The device the program runs on. The desktop answers the tablet idiom unless a
// provider is installed (tests switch it to reach the other idiom's paths).
class Device {
public:
    static Device &current();

    UserInterfaceIdiom userInterfaceIdiom() const;
    // nullptr restores the default (tablet).
    static void setIdiomProvider(std::function<UserInterfaceIdiom()> provider);

private:
    Device() = default;
};

// Installs an idiom for the life of the object.
class ScopedIdiom {
public:
    explicit ScopedIdiom(UserInterfaceIdiom idiom);
    ~ScopedIdiom();
    ScopedIdiom(const ScopedIdiom &) = delete;
    ScopedIdiom &operator=(const ScopedIdiom &) = delete;
};

}  // namespace kit
