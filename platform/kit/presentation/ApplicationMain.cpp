#include "platform/kit/presentation/ApplicationMain.h"

#include "platform/kit/application/SessionBusPreconnect.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/FontPreload.h"

#include <QApplication>

namespace kit {
namespace {

int launchAndRun(QApplication &app, Application::DelegateFactory delegateFactory)
{
    Application::LaunchConfiguration configuration;
    configuration.arguments = QCoreApplication::arguments();
    configuration.delegateFactory = std::move(delegateFactory);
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
    // Both started before the connection to the display, which neither needs.
    SessionBusPreconnect bus;
    FontPreload fonts;
    QApplication app(argc, argv);
    fonts.applicationReady();
    Font::useBundledFamilyForQtWidgets();
    const int status = launchAndRun(app, std::move(delegateFactory));
    // The faces and the bus connection belong to the application object, which goes next.
    fonts.wait();
    bus.wait();
    return status;
}

}  // namespace kit
