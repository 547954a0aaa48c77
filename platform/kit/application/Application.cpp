/*
 * Runs the life cycle of one desktop program: it claims the single running instance, connects
 * window scenes, and turns Qt's activation signal into foreground, active and background steps.
 * Control starts in launch(), which settles the claim before it makes a delegate, connects the
 * first scene and then catches up with Qt's current state. Later changes pass through
 * setApplicationState(), which updates each scene and its delegate and posts a notification. The
 * steps share state_, inForeground_ and terminated_, so their order matters. terminate() closes
 * the cycle, and reset() restores the starting values for another launch.
 */
#include "platform/kit/application/Application.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Uuid.h"
#include "platform/kit/application/KeyboardNotifier.h"
#include "platform/kit/application/NotificationNames.h"
#include "platform/kit/application/SceneDelegate.h"
#include "platform/kit/application/SceneManifest.h"
#include "platform/kit/application/SingleInstance.h"
#include "platform/kit/application/WindowScene.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>

#include <algorithm>

namespace kit {

Application &Application::shared()
{
    // Allocated once and never deleted, so its destructor does not run during static teardown,
    // when Qt's own application object may already be gone.
    static Application *application = new Application;
    return *application;
}

Application::Application() = default;

bool Application::isOpenableURLText(const QString &text)
{
    // Exactly 8192 UTF-16 units still pass. Strict parsing then rejects malformed text instead of
    // repairing it. "app:note" has the scheme "app" and passes, while "C:/notes" gives the
    // one-letter scheme "c" and fails.
    if (text.isEmpty() || text.size() > 8192)
        return false;
    const QUrl url(text, QUrl::StrictMode);
    // A URL names its scheme; plain words, paths and drive letters are not ours to open.
    return url.isValid() && url.scheme().size() > 1;
}

QStringList Application::urlsFromArguments(const QStringList &arguments)
{
    QStringList urls;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (!arg.startsWith(QLatin1Char('-')) && isOpenableURLText(arg))
            urls.append(arg);
    }
    return urls;
}

// Returns nullopt when the launch may go on, and a result when it must end here. A claim already
// held is kept, so calling this before launch() does not claim twice.
std::optional<Application::LaunchResult> Application::claimInstance(const LaunchConfiguration &configuration)
{
    if (!configuration.singleInstance || instance_)
        return std::nullopt;
    const QString name = configuration.singleInstanceName.isEmpty() ? SingleInstance::defaultServerName()
                                                                     : configuration.singleInstanceName;
    instance_ = std::make_unique<SingleInstance>(name);
    const QString lockPath =
        configuration.instanceLockPath.isEmpty() ? defaultInstanceLockPath() : configuration.instanceLockPath;
    // Decided before the delegate runs: a launch that does not hold the lock never opens the store.
    // It listens only under the application it runs with: a later launch meanwhile finds the
    // lock held and tries again, as it does while the holder starts.
    const SingleInstance::ClaimResult claimed =
        instance_->claim(urlsFromArguments(configuration.arguments), lockPath, configuration.handOverPatienceMs, false);
    if (claimed.claim == SingleInstance::Claim::running)
        return std::nullopt;
    // Only a running claim keeps instance_. Both other outcomes drop it, so a later call can try
    // afresh.
    instance_.reset();
    if (claimed.claim == SingleInstance::Claim::handedOver)
        return LaunchResult::handedOver;
    foundation::print(claimed.message);
    return LaunchResult::refused;
}

Application::LaunchResult Application::launch(const LaunchConfiguration &configuration)
{
    const QStringList urls = urlsFromArguments(configuration.arguments);
    if (configuration.singleInstance) {
        // An ended launch returns before launched_ is set or a delegate is made, so terminate()
        // has nothing to do afterwards.
        if (const auto ended = claimInstance(configuration))
            return *ended;
        // Failing to listen is only printed. The launch goes on and instance_ stays held, but
        // later launches cannot pass their URLs to it.
        if (!instance_->isListening() && !instance_->listen())
            foundation::print(QStringLiteral("Could not listen for other launches on \"%1\"").arg(instance_->serverName()));
        connect(instance_.get(), &SingleInstance::urlsReceived, this, &Application::openURLs, Qt::UniqueConnection);
    }

    launched_ = true;
    terminated_ = false;
    if (configuration.delegateFactory)
        delegate_ = configuration.delegateFactory();

    // The connections are recorded so that reset() can cut them. Without that, a second launch
    // would receive every state change twice.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connections_.push_back(connect(gui, &QGuiApplication::applicationStateChanged, this, &Application::qtStateChanged));
        connections_.push_back(connect(gui, &QCoreApplication::aboutToQuit, this, &Application::terminate));
    }
    // reset() leaves keyboard_ in place, so the check keeps a relaunch from adding a second
    // notifier.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) && !keyboard_)
        keyboard_ = new KeyboardNotifier(this);
    dayChange_.setFollowsHostTimeZone(true);
    dayChange_.start();

    const LaunchOptions options;
    // Both answers are stored in launchResults_ and do not stop the launch. Without a delegate
    // they count as true.
    launchResults_.willFinishLaunching = delegate_ ? delegate_->willFinishLaunching(*this, options) : true;
    launchResults_.didFinishLaunching = delegate_ ? delegate_->didFinishLaunching(*this, options) : true;

    SceneConnectionOptions connection;
    // URLs from the command line travel with the connection options, so the scene delegate gets
    // them in willConnectTo() and not through openURLContexts().
    for (const QString &url : urls)
        connection.urlContexts.append(OpenURLContext::fromString(url));
    connectScene(connection);

    // Qt signals only changes, so a program that was already active before the connection above
    // would otherwise miss its activation. If the signal did arrive first, setApplicationState()
    // ignores the repeat.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        setApplicationState(ApplicationState::active);
    return LaunchResult::launched;
}

QString Application::defaultInstanceLockPath()
{
    return foundation::Paths::dataDir() + QStringLiteral("/quillory.lock");
}

// The application delegate picks a configuration, and its name picks the scene delegate from the
// manifest. An unknown name is printed and the scene is still connected, without a delegate, which
// is why each later call checks for one.
ScenePtr Application::connectScene(const SceneConnectionOptions &options)
{
    SceneSession session;
    session.persistentIdentifier = foundation::uuidString(foundation::makeUuid());
    const SceneConfiguration configuration =
        delegate_ ? delegate_->configurationForConnecting(*this, session, options)
                  : SceneConfiguration{QStringLiteral("Default Configuration"), session.role};
    session.configuration = configuration;

    auto scene = std::make_shared<WindowScene>(session);
    auto sceneDelegate = SceneManifest::shared().makeDelegate(configuration.name);
    if (!sceneDelegate)
        foundation::print(QStringLiteral("No scene configuration named \"%1\"").arg(configuration.name));
    scene->setDelegate(sceneDelegate);
    // Listed before willConnectTo(), so the delegate already finds the scene among the connected
    // ones.
    scenes_.push_back(scene);

    if (sceneDelegate)
        sceneDelegate->willConnectTo(scene, session, options);
    // A new scene enters the foreground at once, and becomes active with the program.
    scene->setActivationState(SceneActivationState::foregroundInactive);
    if (sceneDelegate)
        sceneDelegate->sceneWillEnterForeground(scene);
    if (state_ == ApplicationState::active) {
        scene->setActivationState(SceneActivationState::foregroundActive);
        if (sceneDelegate)
            sceneDelegate->sceneDidBecomeActive(scene);
    }
    // At launch state_ is inactive, so this becomes true. The following change to active then
    // skips enterForeground() and the scene is not told twice that it enters the foreground.
    inForeground_ = inForeground_ || state_ != ApplicationState::background;
    return scene;
}

void Application::addConnectedScene(const ScenePtr &scene)
{
    // Null and repeated scenes are ignored; a scene listed twice would get each life cycle call
    // twice. No delegate is called here and the activation state stays as it is.
    if (scene && std::find(scenes_.begin(), scenes_.end(), scene) == scenes_.end())
        scenes_.push_back(scene);
}

void Application::disconnectScene(const ScenePtr &scene)
{
    // A scene that is not listed, null included, is ignored, so a second disconnect does not
    // notify the delegate again.
    const auto it = std::find(scenes_.begin(), scenes_.end(), scene);
    if (it == scenes_.end())
        return;
    scenes_.erase(it);
    scene->setActivationState(SceneActivationState::unattached);
    if (auto d = scene->delegate())
        d->sceneDidDisconnect(scene);
}

void Application::openURLs(const QStringList &urls)
{
    // A later launch also brings the window to the front.
    bringWindowForward();
    if (urls.isEmpty() || scenes_.empty())
        return;
    QList<OpenURLContext> contexts;
    // Texts that fail the check used for arguments are dropped one by one, and the delegate is not
    // called when none remain.
    for (const QString &url : urls) {
        if (isOpenableURLText(url))
            contexts.append(OpenURLContext::fromString(url));
    }
    if (contexts.isEmpty())
        return;
    // The longest connected scene receives all the URLs in one call.
    const ScenePtr scene = scenes_.front();
    if (auto d = scene->delegate())
        d->openURLContexts(scene, contexts);
}

// ---------------------------------------------------------------- state

void Application::qtStateChanged(Qt::ApplicationState state)
{
    // On the desktop the program is in the front while one of its windows is active.
    setApplicationState(state == Qt::ApplicationActive ? ApplicationState::active : ApplicationState::background);
}

void Application::enterForeground()
{
    if (inForeground_)
        return;
    inForeground_ = true;
    foundation::NotificationCenter::defaultCenter().post(NotificationNames::applicationWillEnterForeground, this);
    // Iterates over a copy, here and in the other steps, because a delegate may connect or
    // disconnect scenes during its call, which would invalidate iterators into scenes_.
    for (const auto &scene : std::vector<ScenePtr>(scenes_)) {
        scene->setActivationState(SceneActivationState::foregroundInactive);
        if (auto d = scene->delegate())
            d->sceneWillEnterForeground(scene);
    }
}

void Application::becomeActive()
{
    for (const auto &scene : std::vector<ScenePtr>(scenes_)) {
        scene->setActivationState(SceneActivationState::foregroundActive);
        if (auto d = scene->delegate())
            d->sceneDidBecomeActive(scene);
    }
    foundation::NotificationCenter::defaultCenter().post(NotificationNames::applicationDidBecomeActive, this);
    // The date may have changed while another program was in front, so it is checked on each
    // activation.
    if (dayChange_.isRunning())
        dayChange_.check();
}

void Application::resignActive()
{
    for (const auto &scene : std::vector<ScenePtr>(scenes_)) {
        scene->setActivationState(SceneActivationState::foregroundInactive);
        if (auto d = scene->delegate())
            d->sceneWillResignActive(scene);
    }
    foundation::NotificationCenter::defaultCenter().post(NotificationNames::applicationWillResignActive, this);
}

void Application::enterBackground()
{
    // Pairs with the guard in enterForeground(): inForeground_ lets each crossing be reported
    // once, whatever path led to it.
    if (!inForeground_)
        return;
    inForeground_ = false;
    for (const auto &scene : std::vector<ScenePtr>(scenes_)) {
        scene->setActivationState(SceneActivationState::background);
        if (auto d = scene->delegate())
            d->sceneDidEnterBackground(scene);
    }
    foundation::NotificationCenter::defaultCenter().post(NotificationNames::applicationDidEnterBackground, this);
}

// Breaks a change into the steps between two states. Background to active runs enterForeground()
// then becomeActive(); active to background runs resignActive() then enterBackground(). From
// inactive to background only the last step runs.
void Application::setApplicationState(ApplicationState state)
{
    if (state == state_ || terminated_)
        return;
    const ApplicationState old = state_;
    // Set before the steps run, so callbacks see the new state and a nested request for the same
    // state returns at once.
    state_ = state;
    switch (state) {
    case ApplicationState::active:
        enterForeground();
        becomeActive();
        break;
    case ApplicationState::inactive:
        // Inactive lies between the other two: coming from active it is a step down, from
        // background a step up.
        if (old == ApplicationState::active)
            resignActive();
        else
            enterForeground();
        break;
    case ApplicationState::background:
        if (old == ApplicationState::active)
            resignActive();
        enterBackground();
        break;
    }
}

// Takes effect once per launch, so a direct call followed by Qt's aboutToQuit does not notify the
// delegate twice.
void Application::terminate()
{
    if (terminated_ || !launched_)
        return;
    // Must come before terminated_ is set, since setApplicationState() refuses any change after
    // that. Scenes thus resign and enter the background before the delegate hears of the end.
    setApplicationState(ApplicationState::background);
    terminated_ = true;
    dayChange_.stop();
    // Let the next launch take over the socket at once.
    if (instance_) {
        disconnect(instance_.get(), nullptr, this, nullptr);
        instance_.reset();
    }
    if (delegate_)
        delegate_->applicationWillTerminate(*this);
    foundation::NotificationCenter::defaultCenter().post(NotificationNames::applicationWillTerminate, this);
}

// ---------------------------------------------------------------- URLs

void Application::open(const QUrl &url, std::function<void(bool)> completion)
{
    // The desktop opener gets the URL as one argument; nothing goes through a shell.
    const bool ok = url.isValid() && (opener_ ? opener_(url) : QDesktopServices::openUrl(url));
    // Runs before open() returns, and also on failure. An invalid URL gives false without reaching
    // the opener.
    if (completion)
        completion(ok);
}

// ---------------------------------------------------------------- tests

void Application::reset()
{
    // Clears the state without calling delegates or posting notifications, unlike terminate().
    for (auto &c : connections_)
        disconnect(c);
    connections_.clear();
    if (instance_) {
        disconnect(instance_.get(), nullptr, this, nullptr);
        instance_.reset();
    }
    dayChange_.stop();
    dayChange_.setFollowsHostTimeZone(false);
    scenes_.clear();
    delegate_.reset();
    multipleScenes_ = false;
    // connectScene() and the first activation rely on this pair: inactive, and not yet in the
    // foreground.
    state_ = ApplicationState::inactive;
    inForeground_ = false;
    launched_ = false;
    terminated_ = false;
    badge_ = 0;
    opener_ = nullptr;
    launchResults_ = {};
}

}  // namespace kit
