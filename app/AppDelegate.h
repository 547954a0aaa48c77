#pragma once

#include "platform/kit/application/ApplicationDelegate.h"
#include "platform/usernotifications/UserNotificationCenterDelegate.h"
#include "app/ModuleRegistration.h"

#include <QUuid>

#include <future>

#include <memory>
#include <optional>
#include <vector>

class ApplicationContainer;
class ReminderBanner;
class IAssemblyContainer;
namespace foundation { class Date; }
namespace kit { class Window; }
namespace usernotifications { class UserNotificationCenter; }

// The program's launch, and the answers to reminders: the application delegate and the
// notification centre's delegate.
class Mirror;

class AppDelegate : public kit::ApplicationDelegate,
                    public usernotifications::UserNotificationCenterDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    // Over the program's one container.
    AppDelegate();
    // Over another container (tests); it must outlive the delegate.
    explicit AppDelegate(ApplicationContainer &container);
    ~AppDelegate() override;

    // The window belongs to the scene; this stays empty.
    std::shared_ptr<kit::Window> window;
    ApplicationContainer &applicationDIContainer;
    // What registerAssemblies registers: the program's table unless replaced (tests).
    std::vector<ModuleRegistration> modules = moduleTable();

    // --- Application
    // Runs setup; reports false (launch options are not looked at).
    bool willFinishLaunching(kit::Application &application, const kit::LaunchOptions &options) override;
    // Clears the badge; reports true.
    bool didFinishLaunching(kit::Application &application, const kit::LaunchOptions &options) override;
    kit::SceneConfiguration configurationForConnecting(kit::Application &application, const kit::SceneSession &session,
                                                       const kit::SceneConnectionOptions &options) override;
    void didDiscardSceneSessions(kit::Application &application, const std::vector<kit::SceneSession> &sessions) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(kit::Application &application, const QByteArray &token) override;
    // Closes the store, after the scene's last save: the program ends with no log beside it.
    void applicationWillTerminate(kit::Application &application) override;

    // The store opened, icons preloading, analytics configured, this the notification
    // centre's delegate, every module registered, in that order.
    void setup();
    void configureAnalytics();
    // The search row is built first and handed to every build, then each row is built in
    // order and registered; refusals are dropped.
    void registerAssemblies();
    // The program's 23 modules in registration order (alphabetical), with their services.
    static std::vector<ModuleRegistration> moduleTable();
    // Registers in the order given; a refused registration (a name already present) is dropped.
    static void registerInOrder(IAssemblyContainer &registry, const std::vector<std::shared_ptr<IAssembly>> &assemblies);

    // --- Notification centre
    void userNotificationCenterWillPresent(
        usernotifications::IUserNotificationCenter &center, const usernotifications::Notification &notification,
        std::function<void(usernotifications::NotificationPresentationOptions)> completionHandler) override;
    void userNotificationCenterDidReceive(usernotifications::IUserNotificationCenter &center,
                                          const usernotifications::NotificationResponse &response,
                                          std::function<void()> completionHandler) override;
    void userNotificationCenterOpenSettingsFor(usernotifications::IUserNotificationCenter &center,
                                               const std::optional<usernotifications::Notification> &notification) override;

    // Reminders the desktop cannot show with their buttons go to `banner` in the window; those
    // it showed unanswered when the program last closed are handed to `center` again. Nothing
    // happens for a centre that does not deliver to the desktop.
    void installReminderBanner(const std::shared_ptr<usernotifications::UserNotificationCenter> &center,
                               const std::shared_ptr<ReminderBanner> &banner);
    std::shared_ptr<ReminderBanner> reminderBanner() const { return reminderBanner_; }

    // When a remind-again action asks to be reminded: now plus its amount in one calendar unit
    // (a day keeps the clock time). Nothing for any other action.
    static std::optional<foundation::Date> snoozeDate(const QString &actionIdentifier, const foundation::Date &now);

private:
    // With a connected account, the store is kept mirrored to it in the background.
    void startMirror();
    std::unique_ptr<Mirror> mirror_;
    std::shared_ptr<ReminderBanner> reminderBanner_;
    // The calendar texts of the first screen, read on a thread while the store opens.
    std::future<void> datesRead_;

    void completeTask(const QUuid &taskId);
    void snooze(const QUuid &taskId, const usernotifications::NotificationRequest &request, const foundation::Date &date);
};
