#include "platform/kit/application/SessionBusPreconnect.h"

#include <QDBusConnection>
#include <QThread>

namespace kit {

SessionBusPreconnect::SessionBusPreconnect()
{
    // Qt takes the first thread that asks for its thread data for the main thread; asked here
    // first, the helper below cannot become it.
    QThread::currentThread();
    thread_ = std::thread([] { QDBusConnection::sessionBus(); });
}

SessionBusPreconnect::~SessionBusPreconnect()
{
    wait();
}

void SessionBusPreconnect::wait()
{
    if (thread_.joinable())
        thread_.join();
}

}  // namespace kit
