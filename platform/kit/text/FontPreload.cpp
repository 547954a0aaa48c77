#include "platform/kit/text/FontPreload.h"

#include "platform/kit/text/Font.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

namespace kit {

FontPreload::FontPreload()
{
    thread_ = std::thread([this] {
        // The slow part, and it needs no application: fontconfig parses its configuration and
        // reads its caches. Qt asks for the same configuration later and finds it loaded.
        FcInit();
        std::unique_lock lock(mutex_);
        readyChanged_.wait(lock, [this] { return ready_ || abandoned_; });
        if (abandoned_)
            return;
        lock.unlock();
        // Font's own once: a main thread that asks first registers them itself and waits for
        // no second registration.
        Font::registerBundledFonts();
        // Each face added leaves Qt's list of families to be built again; built here, the first
        // text measured on the main thread finds it ready.
        QFontDatabase::families();
    });
}

FontPreload::~FontPreload()
{
    {
        std::lock_guard lock(mutex_);
        abandoned_ = !ready_;
    }
    readyChanged_.notify_all();
    wait();
}

void FontPreload::applicationReady()
{
    {
        std::lock_guard lock(mutex_);
        ready_ = true;
    }
    readyChanged_.notify_all();
}

void FontPreload::wait()
{
    if (thread_.joinable())
        thread_.join();
}

}  // namespace kit
