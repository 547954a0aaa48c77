/*
 * Builds the main window when a scene connects, then handles its deeplinks, saving, reminder
 * routing and problem alerts. willConnectTo goes in a fixed order: columns, window, problem
 * observers, then the URL it was started with. A URL passes through openDeeplink, which holds it
 * behind problem alerts and the unsaved edits gate, to openDeeplinkNow, which dismisses what is
 * presented and then opens it. problemAlertsShowing_ and urlBehindAlerts_ tie the two together:
 * the last alert to close sends the waiting URL on. Later callbacks hold the delegate weakly, so
 * it must be owned by a shared_ptr; without one they do nothing.
 */
#include "app/SceneDelegate.h"

#include "store/services/NotificationNames.h"

#include "platform/foundation/Strings.h"

#include "platform/kit/presentation/AlertController.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/views/Color.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/kit/presentation/SplitViewControllerDelegate.h"
#include "platform/kit/presentation/Window.h"
#include "platform/kit/application/WindowScene.h"
#include "platform/usernotifications/UserNotificationCenter.h"
#include "app/SyncNotice.h"
#include "app/UnsavedCloseGuard.h"
#include "app/WindowKeys.h"
#include "app/WindowFrameKeeper.h"
#include "app/WindowReport.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "shell/core/CompositionRoot.h"
#include "shell/core/Deeplink.h"
#include "shell/core/ErrorBuilder.h"
#include "shell/core/StateRestorationService.h"
#include "shell/core/Transition.h"
#include "shell/core/UnsavedEditsGate.h"
#include "shell/core/container/ApplicationContainer.h"
#include "store/services/CoreDataService.h"
#include "ui/taskrow/TaskRowWarmUp.h"

namespace {

// After the window's first frame and what the start leaves on the main queue.
constexpr double sparesDelay = 1.0;

}  // namespace

SceneDelegate::SceneDelegate() : SceneDelegate(CompositionRoot::shared(), SceneColumns::standard(), UnsavedEditsGate::shared()) {}

// Takes the container, column functions and gate from the caller, so the scene can be run with
// others than the program's shared ones. Inside the initializer, columns means the parameter, not
// the member.
SceneDelegate::SceneDelegate(ApplicationContainer &container, SceneColumns columns, UnsavedEditsGate &gate)
    : applicationDIContainer(container), columns(std::move(columns)), gate_(gate)
{
}

SceneDelegate::~SceneDelegate() = default;

kit::UserInterfaceStyle SceneDelegate::interfaceStyle(const std::optional<QString> &stored)
{
    return StoredInterfaceStyle::style(StoredInterfaceStyle::theme(stored));
}

void SceneDelegate::willConnectTo(const std::shared_ptr<kit::Scene> &scene, const kit::SceneSession &session,
                                  const kit::SceneConnectionOptions &connectionOptions)
{
    Q_UNUSED(session)
    std::optional<QString> url;
    // Only the first URL is used; further ones in the same connection are ignored.
    if (!connectionOptions.urlContexts.isEmpty())
        url = connectionOptions.urlContexts.first().absoluteString;

    // Another kind of scene gets no window, frame keeper or observers, which is why later methods
    // check for them.
    if (const auto windowScene = std::dynamic_pointer_cast<kit::WindowScene>(scene)) {
        auto newWindow = std::make_shared<kit::Window>(windowScene);
        newWindow->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
        newWindow->setBackgroundColor(kit::Color::named(QStringLiteral("windowColor")));
        newWindow->setWindowTitle(QStringLiteral("Quillory"));
        // The title bar may hide the title; a screen reader still names the window.
        newWindow->setAccessibleName(newWindow->windowTitle());

        auto split = std::make_shared<kit::SplitViewController>();
        split->setPreferredDisplayMode(kit::SplitViewController::DisplayMode::oneBesideSecondary);

        // A URL wins over the remembered screen.
        const bool twoColumns = kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
        std::optional<UserStateSettings> restored = url ? std::nullopt : userStateSettings();
        // The second column shows Today from the start: restoring it would build a second Today
        // and throw the first away before the window is drawn.
        if (twoColumns && restored && restored->listSettingsType == ListSettingsType::today)
            restored.reset();
        const auto registry = applicationDIContainer.assemblyContainer();
        std::shared_ptr<kit::ViewController> home;
        try {
            // A module that throws and one that builds the wrong kind of screen both leave home
            // null and end in the one fatalError below.
            home = registry->assemble(Module(QStringLiteral("home")), columns.homeInput(restored),
                                      ModulePresentationStyle::custom);
        } catch (const ErrorBuilder &) {
            home = nullptr;
        }
        if (home && !columns.isHome(home))
            home = nullptr;
        split->setDelegate(std::dynamic_pointer_cast<kit::SplitViewControllerDelegate>(home));
        if (!home)
            foundation::fatalError(QStringLiteral("Can't create master view controller"));

        // A remembered Inbox or list is opened by home in the second column before the first
        // frame; Today built there first would only be thrown away. Until then the column holds
        // an empty screen, and Today if home opened nothing.
        std::shared_ptr<kit::ViewController> placeholder;
        if (twoColumns && restored && restored->listSettingsType != ListSettingsType::today) {
            placeholder = std::make_shared<kit::ViewController>();
            split->setViewControllers({home, placeholder});
        } else if (twoColumns) {
            // Reached with two columns and nothing left to restore: no remembered screen, a
            // remembered Today that was reset above, or a URL.
            split->setViewControllers({home, makeToday(home)});
        } else {
            split->setViewControllers({home});
        }

        newWindow->setRootViewController(split);
        window = newWindow;
        frameKeeper_ = std::make_unique<WindowFrameKeeper>(newWindow, split);
        // Before the window is shown, so that it first appears at its remembered place; the column
        // width follows once it is visible.
        frameKeeper_->restoreFrame();
        // Asks first when the window closes over an edited task (after the frame keeper, so
        // a close that waits does not count as one).
        closeGuard_ = std::make_unique<UnsavedCloseGuard>(newWindow, gate_);
        new WindowKeys(newWindow.get());
        newWindow->makeKeyAndVisible();
        frameKeeper_->restorePrimaryColumnWidth();
        windowScene->titlebar().titleVisibility = kit::Titlebar::TitleVisibility::hidden;
        windowScene->titlebar().hasToolbar = false;
        if (placeholder)
            dispatch::Queue::main().async([weakSplit = std::weak_ptr<kit::SplitViewController>(split), placeholder,
                                           weakHome = std::weak_ptr<kit::ViewController>(home), weakSelf = weak_from_this()] {
                const auto self = weakSelf.lock();
                const auto split = weakSplit.lock();
                const auto home = weakHome.lock();
                if (!self || !split || !home)
                    return;
                const auto shown = split->viewControllers();
                // Still the placeholder means home opened nothing, so Today goes in. If home has
                // put an Inbox or a list there, the pointers differ and the column is left alone.
                if (shown.size() > 1 && shown[1] == placeholder)
                    split->setViewControllers({home, self->makeToday(home)});
            });
        WindowReport::report(QStringLiteral("shown"), newWindow);
        WindowReport::reportFirstPaint(newWindow);
        // Once the window is drawn, at idle: rows for the first list the user opens.
        TaskRowWarmUp::keepSparesSoon(sparesDelay);
        // Needs window to be set, since showProblem drops a problem when there is none. It also
        // comes before the URL below: alerts raised here make that URL wait instead of being
        // dismissed by it.
        observeProblems();
    }

    // After the window is visible, so the deeplink acts on the split view built above.
    if (url)
        openDeeplink(*url);
}

// Builds Today with home as its delegate, so home must exist first. A throw and a screen of the
// wrong kind end in the same fatalError.
std::shared_ptr<kit::ViewController> SceneDelegate::makeToday(const std::shared_ptr<kit::ViewController> &home)
{
    std::shared_ptr<kit::ViewController> today;
    try {
        today = applicationDIContainer.assemblyContainer()->assemble(Module(QStringLiteral("todayList")),
                                                                     columns.todayListInput(home), ModulePresentationStyle::custom);
    } catch (const ErrorBuilder &) {
        today = nullptr;
    }
    if (!today || !columns.isTodayList(today))
        foundation::fatalError(QStringLiteral("Can't create detail view controller"));
    return today;
}

std::optional<UserStateSettings> SceneDelegate::userStateSettings()
{
    return StateRestorationService::userStateSettings(applicationDIContainer.stateRestorationService()->restorationState());
}

void SceneDelegate::openDeeplink(const QString &url)
{
    // Opening a URL dismisses everything presented, which would take an unread alert with it.
    // There is one waiting place: if URL A and then URL B arrive behind an alert, only B is
    // opened.
    if (problemAlertsShowing_ > 0) {
        urlBehindAlerts_ = url;
        WindowReport::report(QStringLiteral("waiting ") + url, window);
        return;
    }
    std::weak_ptr<SceneDelegate> weakSelf = weak_from_this();
    // The callback may run after the user has dealt with an edited task, hence the weak pointer
    // and the copied URL.
    gate_.whenClear([weakSelf, url] {
        if (const auto self = weakSelf.lock())
            self->openDeeplinkNow(url);
    });
}

void SceneDelegate::openDeeplinkNow(const QString &url)
{
    // As at the start, the URL wins over the remembered screen, so that state is dropped before
    // the URL is opened.
    applicationDIContainer.stateRestorationService()->clearRestorationState();
    std::weak_ptr<SceneDelegate> weakSelf = weak_from_this();
    TransitionType::DismissAll dismissAll;
    dismissAll.animated = true;
    // The URL is opened only when the dismissal reports its end, so the new screen is not
    // presented over one that is going away.
    dismissAll.completion = [weakSelf, url](const std::shared_ptr<kit::ViewController> &) {
        const auto self = weakSelf.lock();
        if (!self)
            return;
        Deeplink deeplink{url, {}};
        if (self->window) {
            // Hands over the first column's controller, which is home, as the place to open from.
            // Without a window or a split view the object stays empty.
            if (const auto split = std::dynamic_pointer_cast<kit::SplitViewController>(self->window->rootViewController());
                split && !split->viewControllers().empty())
                deeplink.object = split->viewControllers().front();
        }
        try {
            self->applicationDIContainer.transitionHandler()->openDeeplink(deeplink);
        } catch (const ErrorBuilder &) {
            // A URL that leads nowhere: the user sees only the dismissal.
        }
        // Reported after a failed open as well, so the line means the attempt is over, not that a
        // screen was found.
        WindowReport::report(QStringLiteral("opened ") + url, self->window);
    };
    applicationDIContainer.transitionHandler()->perform(Transition(dismissAll));
}

void SceneDelegate::sceneDidBecomeActive(const std::shared_ptr<kit::Scene> &scene)
{
    Q_UNUSED(scene)
    kit::Application::shared().setApplicationIconBadgeNumber(0);
    // Tasks completed in the extension while the program was not active are taken over each time
    // it comes to the front.
    applicationDIContainer.localStorage()->syncCompletedTasksFromExtension();
    setNotificationsInFront(true);
}

void SceneDelegate::sceneWillResignActive(const std::shared_ptr<kit::Scene> &scene)
{
    Q_UNUSED(scene)
    // Reminders that fire while the user works elsewhere go to the desktop.
    setNotificationsInFront(false);
}

void SceneDelegate::sceneDidEnterBackground(const std::shared_ptr<kit::Scene> &scene)
{
    // Repeats what resigning active did, so the desktop gets the reminders even if that call did
    // not come first.
    Q_UNUSED(scene)
    setNotificationsInFront(false);
    if (frameKeeper_)
        frameKeeper_->save();
    // Through the store, which prints a failure, rolls it back and tells the user why.
    const auto store = applicationDIContainer.localStorage();
    store->saveContext(store->persistentContainer()->viewContext());
}

// Keeps only the window's frame; the store is saved on entering the background.
void SceneDelegate::sceneDidDisconnect(const std::shared_ptr<kit::Scene> &scene)
{
    Q_UNUSED(scene)
    if (frameKeeper_)
        frameKeeper_->save();
}

void SceneDelegate::openURLContexts(const std::shared_ptr<kit::Scene> &scene, const QList<kit::OpenURLContext> &urlContexts)
{
    Q_UNUSED(scene)
    if (urlContexts.isEmpty())
        return;
    // A URL that comes while the program runs takes the same path as one it was started with,
    // waiting included.
    openDeeplink(urlContexts.first().absoluteString);
}

void SceneDelegate::setNotificationsInFront(bool inFront)
{
    // Only this kind of centre can be told whether the program is in front; with any other the
    // cast gives null and nothing happens.
    const auto center = std::dynamic_pointer_cast<usernotifications::UserNotificationCenter>(
        applicationDIContainer.localNotificationsService()->notificationCenter());
    if (center)
        center->setApplicationActive(inFront);
}

void SceneDelegate::observeProblems()
{
    // Problems found while the store opened came before any window; later ones are posted. The
    // posts of those read here may still be on their way: they are known by their index.
    qulonglong readHere = 0;
    if (const auto store = applicationDIContainer.localStorage()) {
        const auto problems = store->storeProblems();
        // The count doubles as the first index not yet shown. With two problems read here, a late
        // post with index 1 is skipped and one with index 2 is shown.
        readHere = problems.size();
        for (const auto &problem : problems)
            showProblem(foundation::localized(QStringLiteral("kStoreProblemTitle")), problem.message, problem.offersRepair);
    }
    const std::weak_ptr<SceneDelegate> weakSelf = weak_from_this();
    auto &center = foundation::NotificationCenter::defaultCenter();
    problemObservers_.push_back(center.addObserver(NotificationName::storeProblemReported(),
                                                   [weakSelf, readHere](const foundation::Notification &n) {
        // A post without an index cannot be matched to those already read, so it is shown.
        const QVariant index = n.userInfo.value(QStringLiteral("index"));
        if (index.isValid() && index.toULongLong() < readHere)
            return;
        if (const auto self = weakSelf.lock())
            self->showProblem(foundation::localized(QStringLiteral("kStoreProblemTitle")),
                              n.userInfo.value(QStringLiteral("message")).toString(),
                              n.userInfo.value(QStringLiteral("offersRepair")).toBool());
    }));
    // Settings and reminder files kept aside; they may be written from any thread.
    for (const auto &told : foundation::DamagedFile::told())
        showProblem(foundation::localized(QStringLiteral("kDamagedFileTitle")), told.message, false);
    problemObservers_.push_back(center.addObserver(foundation::DamagedFile::toldNotificationName(),
                                                   [weakSelf](const foundation::Notification &n) {
        // Copied out here because the notification is only borrowed for the call, while the alert
        // is made later on the main queue, where the views must be touched.
        const QString message = n.userInfo.value(QStringLiteral("message")).toString();
        dispatch::Queue::main().async([weakSelf, message] {
            if (const auto self = weakSelf.lock())
                self->showProblem(foundation::localized(QStringLiteral("kDamagedFileTitle")), message, false);
        });
    }));
    // Sync problems use a notice instead of an alert: they do not count in problemAlertsShowing_,
    // so they hold back no URL, and they can be closed from here once the problem is cleared.
    problemObservers_.push_back(center.addObserver(QStringLiteral("ru.quillory.mirrorProblemReported"),
                                                   [weakSelf](const foundation::Notification &n) {
        if (const auto self = weakSelf.lock())
            self->showSyncNotice(foundation::localized(QStringLiteral("kCloudSyncProblemTitle")),
                                 n.userInfo.value(QStringLiteral("message")).toString());
    }));
    problemObservers_.push_back(center.addObserver(QStringLiteral("ru.quillory.mirrorProblemCleared"),
                                                   [weakSelf](const foundation::Notification &) {
        if (const auto self = weakSelf.lock(); self && self->syncNotice_)
            self->syncNotice_->close();
    }));
}

void SceneDelegate::showSyncNotice(const QString &title, const QString &message)
{
    if (!window || message.isEmpty())
        return;
    // Made on first need and then used again for later messages.
    if (!syncNotice_)
        syncNotice_ = new SyncNotice(window.get());
    syncNotice_->show(title, message);
}

void SceneDelegate::showProblem(const QString &title, const QString &message, bool offersRepair)
{
    showProblemAlert(title, message, offersRepair, 0);
}

// Shows one problem over the topmost screen and keeps problemAlertsShowing_ right until it is
// answered. shownBefore is how often this same alert has been shown already: 0 for a new problem,
// which adds to the count, and 1 to 4 for a repeat, which is counted already.
void SceneDelegate::showProblemAlert(const QString &title, const QString &message, bool offersRepair, int shownBefore)
{
    // An alert shown again keeps the place it had among those showing.
    const bool counted = shownBefore > 0;
    // A repeat also needs the window on screen; a first showing needs only a window.
    std::shared_ptr<kit::ViewController> top =
        window && (!counted || window->isOnScreen()) ? window->rootViewController() : nullptr;
    // Goes up to the last presented screen, since one that already presents another cannot take
    // the alert.
    while (top && top->presentedViewController())
        top = top->presentedViewController();
    if (!top || message.isEmpty()) {
        // A repeat that cannot be shown gives its place back; otherwise the count would stay above
        // zero and a waiting URL would never open.
        if (counted)
            problemAlertClosed();
        return;
    }
    auto alert = std::make_shared<kit::AlertController>(title, message);
    // Released by the answer. An alert that goes away without one was taken down with the screen
    // it was shown over (a picker that closes itself once it has written its value, say): it is
    // shown again over what is there then, a few times at most.
    struct Shown {
        // The alert's actions share one Shown and are its only holders once this method returns,
        // so its destructor runs when the alert goes away. showAgain must not capture shown or the
        // alert: that would be a cycle, and the destructor would not run.
        std::function<void()> release;
        std::function<void()> showAgain;
        void answered()
        {
            // Cleared first, so that the destructor does not bring back an alert the user has
            // answered.
            showAgain = nullptr;
            if (auto r = std::move(release)) {
                // A moved-from std::function may still hold something, so it is emptied
                // explicitly; a second call then releases nothing.
                release = nullptr;
                r();
            }
        }
        ~Shown()
        {
            // showAgain still set means nobody answered. The release is dropped uncalled, because
            // the next showing takes over this one's place in the count.
            if (auto again = std::move(showAgain)) {
                release = nullptr;
                again();
                return;
            }
            // Reached after an answer, when there is nothing left to release, or when the last
            // allowed showing was taken down, which gives the place back.
            answered();
        }
    };
    auto shown = std::make_shared<Shown>();
    if (!counted)
        ++problemAlertsShowing_;
    const std::weak_ptr<SceneDelegate> weakSelf = weak_from_this();
    // Weak, as the alert may outlive the scene.
    shown->release = [weakSelf] {
        if (const auto self = weakSelf.lock())
            self->problemAlertClosed();
    };
    constexpr int mostShowings = 5;
    // Five showings in all: shownBefore 0 to 3 allow another, while at 4 showAgain stays empty and
    // the alert is gone for good if it is taken down.
    if (shownBefore + 1 < mostShowings)
        shown->showAgain = [weakSelf, title, message, offersRepair, shownBefore] {
            // After the closing screen's own dismissal has run.
            dispatch::Queue::main().asyncAfter(0.3, [weakSelf, title, message, offersRepair, shownBefore] {
                if (const auto self = weakSelf.lock())
                    self->showProblemAlert(title, message, offersRepair, shownBefore + 1);
            });
        };
    if (offersRepair) {
        const auto store = applicationDIContainer.localStorage();
        alert->addAction(std::make_shared<kit::AlertAction>(foundation::localized(QStringLiteral("kRepairAtNextStart")),
                                                            kit::AlertAction::Style::defaultStyle,
                                                            [store, shown](kit::AlertAction &) {
                                                                // Only notes the wish for the next start; the open
                                                                // store goes on being used. Then the alert counts as
                                                                // answered, the same as with OK.
                                                                if (store)
                                                                    store->repairDamagedStoreAtNextStart();
                                                                shown->answered();
                                                            }));
    }
    alert->addAction(std::make_shared<kit::AlertAction>(foundation::localized(QStringLiteral("kOK")),
                                                        kit::AlertAction::Style::cancel,
                                                        [shown](kit::AlertAction &) { shown->answered(); }));
    top->present(alert, true);
}

void SceneDelegate::problemAlertClosed()
{
    // Keeps the count from going below zero, which would let a later alert be missed by
    // openDeeplink.
    if (problemAlertsShowing_ > 0)
        --problemAlertsShowing_;
    // With two alerts up, closing the first leaves 1 and the URL waits; closing the second leaves
    // 0 and sends it on.
    if (problemAlertsShowing_ > 0 || !urlBehindAlerts_)
        return;
    // Takes the URL out of its place before it is opened, so it cannot be opened twice.
    const QString url = *std::exchange(urlBehindAlerts_, std::nullopt);
    // After the alert's own dismissal has run.
    const std::weak_ptr<SceneDelegate> weakSelf = weak_from_this();
    dispatch::Queue::main().async([weakSelf, url] {
        // Goes through openDeeplink again, not openDeeplinkNow: an alert that appeared meanwhile,
        // or an edited task, makes the URL wait once more.
        if (const auto self = weakSelf.lock())
            self->openDeeplink(url);
    });
}
