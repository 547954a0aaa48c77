#pragma once

#include <thread>

namespace kit {

// Connects to the desktop's session bus on a thread of its own while the program connects to the
// display. The notification service and Qt's accessibility bridge both ask for that bus while the
// first window is built; where it is slow to reach (a bus daemon started on demand takes tens of
// milliseconds), the main thread would stop there. The connection made is the one Qt keeps for the
// process, so whoever asks for the bus next waits only for what is left. It then asks the desktop
// portal for the light/dark preference, so the first window has it without waiting on the bus.
// Made on the main thread before the application object, done with before it returns from `main`.
class SessionBusPreconnect {
public:
    SessionBusPreconnect();
    ~SessionBusPreconnect();
    SessionBusPreconnect(const SessionBusPreconnect &) = delete;
    SessionBusPreconnect &operator=(const SessionBusPreconnect &) = delete;

    // Returns once the connection is made or has failed.
    void wait();

private:
    std::thread thread_;
};

}  // namespace kit
