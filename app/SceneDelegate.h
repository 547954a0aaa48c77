#pragma once

#include "platform/foundation/NotificationCenter.h"

#include "platform/kit/application/SceneDelegate.h"
#include "platform/kit/application/UserInterfaceStyle.h"
#include "app/SceneColumns.h"
#include "store/model/UserStateSettings.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <vector>
#include <optional>

class ApplicationContainer;
namespace kit {
class ViewController;
}
class SyncNotice;
class UnsavedCloseGuard;
class UnsavedEditsGate;
class WindowFrameKeeper;

// Builds the program's one window when the scene connects: its theme and background, and a
// split view with Home in the first column and, on the tablet idiom, Today in the second.
// Opens URLs as deeplinks, clears the badge and applies the widget's completions when the
// scene becomes active, and saves the store's main context when it goes to the background.
class SceneDelegate : public kit::SceneDelegate, public std::enable_shared_from_this<SceneDelegate> {
public:
    // Over the program's one container and column modules.
    SceneDelegate();
    // Over another container and columns (tests); the container must outlive the delegate.
    SceneDelegate(ApplicationContainer &container, SceneColumns columns, UnsavedEditsGate &gate);
    ~SceneDelegate() override;

    ApplicationContainer &applicationDIContainer;
    SceneColumns columns;

    void willConnectTo(const std::shared_ptr<kit::Scene> &scene, const kit::SceneSession &session,
                       const kit::SceneConnectionOptions &connectionOptions) override;
    void sceneDidBecomeActive(const std::shared_ptr<kit::Scene> &scene) override;
    void sceneWillResignActive(const std::shared_ptr<kit::Scene> &scene) override;
    void sceneDidEnterBackground(const std::shared_ptr<kit::Scene> &scene) override;
    void sceneDidDisconnect(const std::shared_ptr<kit::Scene> &scene) override;
    void openURLContexts(const std::shared_ptr<kit::Scene> &scene, const QList<kit::OpenURLContext> &urlContexts) override;

    // The screen remembered from the last run, if the stored entry names one.
    std::optional<UserStateSettings> userStateSettings();
    // Forgets the remembered screen, dismisses what is presented, then opens the URL. While an
    // editor with unsaved changes is open, or an alert tells of a problem, the URL waits until
    // it closes.
    void openDeeplink(const QString &url);

    // The window style for a stored "userInterfaceStyle" value.
    static kit::UserInterfaceStyle interfaceStyle(const std::optional<QString> &stored);

private:
    // Today for the second column, with home as its delegate; stops the program when it cannot.
    std::shared_ptr<kit::ViewController> makeToday(const std::shared_ptr<kit::ViewController> &home);
    void openDeeplinkNow(const QString &url);
    void setNotificationsInFront(bool inFront);
    // Tells the user of a store or sync problem in an alert over whatever is shown.
    void showProblem(const QString &title, const QString &message, bool offersRepair);
    // A sync problem: a strip at the foot of the window, not an alert, as it asks for nothing.
    void showSyncNotice(const QString &title, const QString &message);
    // `shownBefore`: how often this alert was shown and taken down unanswered.
    void showProblemAlert(const QString &title, const QString &message, bool offersRepair, int shownBefore);
    void observeProblems();
    void problemAlertClosed();

    UnsavedEditsGate &gate_;
    std::unique_ptr<WindowFrameKeeper> frameKeeper_;
    std::unique_ptr<UnsavedCloseGuard> closeGuard_;
    std::vector<foundation::NotificationCenter::Token> problemObservers_;
    // Problem alerts showing; the last URL that came meanwhile opens once they are answered,
    // so the dismissal a URL starts with does not take an alert away unread.
    int problemAlertsShowing_ = 0;
    QPointer<SyncNotice> syncNotice_;  // owned by the window
    std::optional<QString> urlBehindAlerts_;
};
