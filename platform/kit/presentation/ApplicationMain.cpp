#include "platform/kit/presentation/ApplicationMain.h"

#include "platform/kit/text/Font.h"

#include <QApplication>

namespace kit {

int ApplicationMain(int argc, char **argv, Application::DelegateFactory delegateFactory)
{
    QApplication app(argc, argv);
    Font::registerBundledFonts();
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

}  // namespace kit
