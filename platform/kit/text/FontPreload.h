#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kit {

// Reads the system's font configuration and registers the bundled faces on a thread of its own,
// while the program connects to the display and builds its first window: the first text measured
// waits only for what is left. Made before the application object, told when it exists (the
// faces need it), and done with before the application object goes.
class FontPreload {
public:
    FontPreload();
    ~FontPreload();
    FontPreload(const FontPreload &) = delete;
    FontPreload &operator=(const FontPreload &) = delete;

    // The application object exists: the bundled faces may now be registered.
    void applicationReady();
    // Returns once the thread has finished.
    void wait();

private:
    std::mutex mutex_;
    std::condition_variable readyChanged_;
    bool ready_ = false;
    bool abandoned_ = false;
    std::thread thread_;
};

}  // namespace kit
