#include "platform/kit/application/SessionBusPreconnect.h"

#include "platform/kit/application/SystemAppearance.h"

#include <QDBusConnection>
#include <QThread>

namespace kit {

SessionBusPreconnect::SessionBusPreconnect()
{
    // Qt takes the first thread that asks for its thread data for the main thread; asked here
    // first, the helper below cannot become it.
    QThread::currentThread();
    // Made here, so that it lives on the main thread; its portal question goes on the helper.
    SystemAppearance &appearance = SystemAppearance::shared();
    thread_ = std::thread([&appearance] {
        QDBusConnection::sessionBus();
        appearance.readPortalHere();
    });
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
