#pragma once

#include "platform/kit/application/ApplicationDelegate.h"
#include "platform/kit/application/ApplicationState.h"
#include "platform/kit/application/DayChangeNotifier.h"
#include "platform/kit/application/Scene.h"
#include "platform/kit/application/SceneConnectionOptions.h"
#include "platform/kit/application/UserInterfaceStyle.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

class KeyboardNotifier;
class SingleInstance;
class ViewController;
class Window;

// The running program: its delegate, its scenes and windows, its state (active,
// inactive, background), the badge, and URL opening. What it does with its windows and view
// controllers is defined with them, in presentation/Application+Windows.cpp.
class Application : public QObject {
    Q_OBJECT
public:
    using DelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;
    using URLOpener = std::function<bool(const QUrl &)>;

    struct LaunchConfiguration {
        QStringList arguments;  // the command line, program name first
        DelegateFactory delegateFactory;
        bool singleInstance = true;
        QString singleInstanceName;  // empty: SingleInstance::defaultServerName()
        QString instanceLockPath;    // empty: defaultInstanceLockPath()
        // How long a later launch keeps trying to reach the running one before it gives up.
        int handOverPatienceMs = 15000;
    };
    // handedOver: a running instance took the URLs. refused: one holds the data but did not
    // answer; nothing was opened and the reason is on the console.
    enum class LaunchResult { launched, handedOver, refused };
    // The lock file in the data folder, beside the store.
    static QString defaultInstanceLockPath();
    struct LaunchResults {
        bool willFinishLaunching = false;
        bool didFinishLaunching = false;
    };

    static Application &shared();

    // Hands a URL on the command line to a running instance (and answers handedOver), or
    // runs the delegate's launch callbacks in order and connects the first scene.
    LaunchResult launch(const LaunchConfiguration &configuration);
    // The single-instance decision alone, before any GUI application exists (a core application
    // is enough): nothing when this launch is the one that runs, and launch() then listens for
    // the later ones; else how it ended (handed over, or refused with the reason printed).
    std::optional<LaunchResult> claimInstance(const LaunchConfiguration &configuration);
    // The URL texts among the arguments after the program name (options skipped), as given.
    static QStringList urlsFromArguments(const QStringList &arguments);
    // Whether a text is a URL the program takes (valid, with a scheme).
    static bool isOpenableURLText(const QString &text);
    const LaunchResults &launchResults() const { return launchResults_; }

    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // Scenes, in the order they connected.
    const std::vector<ScenePtr> &connectedScenes() const { return scenes_; }
    ScenePtr connectScene(const SceneConnectionOptions &options = {});
    void disconnectScene(const ScenePtr &scene);
    // Adds a scene built elsewhere (other scene kinds, hosts and tests) without connection callbacks.
    void addConnectedScene(const ScenePtr &scene);
    bool supportsMultipleScenes() const { return multipleScenes_; }
    void setSupportsMultipleScenes(bool supports) { multipleScenes_ = supports; }
    std::vector<std::shared_ptr<Window>> windows() const;

    // URLs handed over by a later launch go to the first scene's delegate.
    void openURLs(const QStringList &urls);

    ApplicationState applicationState() const { return state_; }
    void setApplicationState(ApplicationState state);
    // The program is about to quit: leaves the foreground and tells the delegate.
    void terminate();

    int applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(int number) { badge_ = number; }

    // Opens a URL with the desktop (or the installed opener, in tests).
    void open(const QUrl &url, std::function<void(bool)> completion = nullptr);
    void setURLOpener(URLOpener opener) { opener_ = std::move(opener); }

    DayChangeNotifier &dayChangeNotifier() { return dayChange_; }

    // Sets the appearance of every window (or of every window of every window scene).
    void overrideTheme(UserInterfaceStyle style);
    // The root view controller of the first window of the first connected scene.
    std::shared_ptr<ViewController> rootVC() const;
    static std::shared_ptr<ViewController> topViewController(const std::shared_ptr<ViewController> &base);
    static std::shared_ptr<ViewController> topFirstLevelViewController(const std::shared_ptr<ViewController> &base);

    // Tests: back to a fresh, unlaunched state.
    void reset();

private:
    Application();
    // The first window on screen comes to the front and takes the keyboard.
    void bringWindowForward();
    void qtStateChanged(Qt::ApplicationState state);
    void enterForeground();
    void becomeActive();
    void resignActive();
    void enterBackground();

    std::shared_ptr<ApplicationDelegate> delegate_;
    std::vector<ScenePtr> scenes_;
    bool multipleScenes_ = false;
    ApplicationState state_ = ApplicationState::inactive;
    bool inForeground_ = false;
    bool launched_ = false;
    bool terminated_ = false;
    int badge_ = 0;
    URLOpener opener_;
    LaunchResults launchResults_;
    DayChangeNotifier dayChange_;
    std::unique_ptr<SingleInstance> instance_;
    KeyboardNotifier *keyboard_ = nullptr;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace kit
