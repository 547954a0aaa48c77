// What a later launch (or anything else that reaches the socket) sends the running program:
// read by the single-instance listener over a real local socket.
#include "FuzzSupport.h"

#include "platform/kit/application/Application.h"
#include "platform/kit/application/SingleInstance.h"

#include <QCoreApplication>
#include <QLocalSocket>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::home();
    static kit::SingleInstance *running = [] {
        auto *instance = new kit::SingleInstance(fuzz::path("handover.socket"));
        if (!instance->listen())
            std::abort();
        // What the program does with the URLs it is handed.
        QObject::connect(instance, &kit::SingleInstance::urlsReceived, [](const QStringList &urls) {
            for (const QString &url : urls)
                kit::Application::isOpenableURLText(url);
        });
        return instance;
    }();
    QLocalSocket socket;
    socket.connectToServer(running->serverName());
    if (!socket.waitForConnected(1000))
        std::abort();
    socket.write(fuzz::bytes(data, size));
    socket.flush();
    // The listener reads, answers and hands the URLs on over a few turns of the loop.
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    socket.abort();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
