#include "app/AppDelegate.h"

#include "mirror/Mirror.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/review/ReviewRequestRecorder.h"
#include "store/dates/AppCalendar.h"

#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/kit/application/Application.h"
#include "platform/usernotifications/UserNotificationCenter.h"
#include "app/ReminderBanner.h"
#include "modules/common/taskrows/PendingTicks.h"
#include "modules/home/home/HomeInteractor.h"
#include "platform/dispatch/Clock.h"
#include "shell/core/CompositionRoot.h"
#include "shell/core/container/ApplicationContainer.h"
#include "store/services/CoreDataService.h"
#include "ui/packs/IconsFeather.h"

AppDelegate::AppDelegate() : AppDelegate(CompositionRoot::shared()) {}

AppDelegate::AppDelegate(ApplicationContainer &container) : applicationDIContainer(container) {}

AppDelegate::~AppDelegate() = default;

bool AppDelegate::willFinishLaunching(kit::Application &application, const kit::LaunchOptions &options)
{
    Q_UNUSED(application) Q_UNUSED(options)
    setup();
    return false;
}

bool AppDelegate::didFinishLaunching(kit::Application &application, const kit::LaunchOptions &options)
{
    Q_UNUSED(options)
    application.setApplicationIconBadgeNumber(0);
    return true;
}

kit::SceneConfiguration AppDelegate::configurationForConnecting(kit::Application &application,
                                                                const kit::SceneSession &session,
                                                                const kit::SceneConnectionOptions &options)
{
    Q_UNUSED(application) Q_UNUSED(options)
    // The scene manifest attaches the scene delegate to this name.
    return kit::SceneConfiguration{QStringLiteral("Default Configuration"), session.role};
}

void AppDelegate::didDiscardSceneSessions(kit::Application &application, const std::vector<kit::SceneSession> &sessions)
{
    Q_UNUSED(application) Q_UNUSED(sessions)
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(kit::Application &application, const QByteArray &token)
{
    Q_UNUSED(application)
    applicationDIContainer.adjustTrackingService()->setDeviceToken(token);
}

void AppDelegate::applicationWillTerminate(kit::Application &application)
{
    Q_UNUSED(application)
    // A tick the user saw take still waits its fraction of a second: it reaches the store before
    // the store closes (the close waits for the writes queued before it).
    PendingTicks::writeAllNow();
    applicationDIContainer.localStorage()->closeStore();
}

void AppDelegate::setup()
{
    // Home's date and weekday: the calendar's data for them is read while the store opens and
    // the notification service connects, instead of while the first screen is built.
    datesRead_ = std::async(std::launch::async, [now = dispatch::now()] {
        const AppCalendar calendar = AppCalendar::current();
        calendar.formatTemplate(now, HomeInteractor::dateTemplate());
        calendar.formatTemplate(now, HomeInteractor::weekdayTemplate());
    });
    // The store is open before anything else runs; its first resolution also brings the
    // notification service with its categories.
    applicationDIContainer.localStorage()->persistentContainer();
    IconsFeather::preloadImages();
    configureAnalytics();
    const auto center = applicationDIContainer.localNotificationsService()->notificationCenter();
    center->setDelegate(weak_from_this());
    if (const auto desktop = std::dynamic_pointer_cast<usernotifications::UserNotificationCenter>(center))
        installReminderBanner(desktop, std::make_shared<ReminderBanner>(ReminderBanner::defaultFile()));
    registerAssemblies();
    review::ReviewRequestRecorder::installShared();
    startMirror();
}

void AppDelegate::startMirror()
{
    const auto account = MirrorAccount::load();
    if (!account)
        return;
    Mirror::Options options;
    options.statePath = foundation::Paths::appGroupContainer(QString::fromLatin1(CoreDataService::appGroupIdentifier)) +
                        QStringLiteral("/Mirror.sqlite");
    options.timeZoneId = AppCalendar::current().timeZoneId();
    mirror_ = std::make_unique<Mirror>(applicationDIContainer.localStorage(), *account,
                                       std::make_shared<KeychainCredentials>(), options);
    mirror_->setProblemHandler([](const QString &message) {
        foundation::NotificationCenter::defaultCenter().post(QStringLiteral("ru.quillory.mirrorProblemReported"), nullptr,
                                                             {{QStringLiteral("message"), message}});
    });
    mirror_->setRecoveredHandler([] {
        foundation::NotificationCenter::defaultCenter().post(QStringLiteral("ru.quillory.mirrorProblemCleared"), nullptr);
    });
    mirror_->start();
}

void AppDelegate::configureAnalytics()
{
    applicationDIContainer.amplitudeTrackingService();
    auto &client = analytics::ProductAnalyticsClient::instance();
    client.setTrackingSessionEvents(true);
    // The local client takes no key: nothing leaves the machine.
    client.initialize();
    applicationDIContainer.amplitudeTrackingService()->setCohortDate();
    applicationDIContainer.firebaseTrackingService()->configure();
}
