#include "platform/kit/presentation/ApplicationMain.h"

#include "platform/kit/application/SessionBusPreconnect.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/FontPreload.h"

#include <QApplication>
#include <QCoreApplication>

namespace kit {
namespace {

int launchAndRun(QApplication &app, Application::LaunchConfiguration configuration)
{
    switch (Application::shared().launch(configuration)) {
    case Application::LaunchResult::handedOver:
        return 0;
    case Application::LaunchResult::refused:
        return 1;
    case Application::LaunchResult::launched:
        break;
    }
    return app.exec();
}

}  // namespace

int ApplicationMain(int argc, char **argv, Application::DelegateFactory delegateFactory)
{
    Application::LaunchConfiguration configuration;
    {
        // Who runs is decided with a core application and the socket alone: a launch that hands
        // its URLs to the running program never connects to the display (which may have no
        // room left for another client) nor starts anything below.
        QCoreApplication core(argc, argv);
        configuration.arguments = QCoreApplication::arguments();
        if (const auto ended = Application::shared().claimInstance(configuration))
            return *ended == Application::LaunchResult::handedOver ? 0 : 1;
    }
    configuration.delegateFactory = std::move(delegateFactory);
    // Both started before the connection to the display, which neither needs.
    SessionBusPreconnect bus;
    FontPreload fonts;
    QApplication app(argc, argv);
    fonts.applicationReady();
    Font::useBundledFamilyForQtWidgets();
    const int status = launchAndRun(app, std::move(configuration));
    // The faces and the bus connection belong to the application object, which goes next.
    fonts.wait();
    bus.wait();
    return status;
}

}  // namespace kit
