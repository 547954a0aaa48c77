/*
 * Runs the Inbox as a list screen whose display settings come from a stored settings row.
 * loadControllers sets up the tasks and then the settings controller, whose first successful fetch
 * leads to applyListSettings; that passes the visibility of completed and overdue tasks, the sort
 * and the header on to the base class. The module input must be set before loadControllers runs.
 */
#include "modules/tasklists/inboxList/InboxListViewController.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/views/NibRegistry.h"
#include "store/model/TaskQueries.h"
#include "store/model/ListSettings.h"
#include "store/model/Task.h"
#include "store/model/TasksCountText.h"
#include "ui/InterfaceKitNibs.h"

InboxListViewController::InboxListViewController()
{
    deinitName_ = QStringLiteral("InboxListViewController");
}

InboxListViewController::~InboxListViewController()
{
    // The controller was given a raw this, and its shared pointer is a public field, so another
    // owner could keep it alive longer than the screen. Clearing the delegate prevents a call into
    // a destroyed object.
    if (listSettingsFRC)
        listSettingsFRC->setDelegate(nullptr);
}

void InboxListViewController::registerStoryboard()
{
    registerInterfaceKitNibs();
    auto &registry = kit::NibRegistry::shared();
    // The storyboard is registered once however many Inbox screens are built; its factory makes a
    // new view controller at each call.
    if (!registry.hasStoryboard(storyboardName()))
        registry.registerStoryboard(storyboardName(), [] { return std::make_shared<InboxListViewController>(); });
}

objectstore::Predicate InboxListViewController::tasksScopePredicate() const { return TaskQueries::inInbox(); }

void InboxListViewController::loadControllers()
{
    if (!inboxModuleInput)
        foundation::fatalError(QStringLiteral("InboxListViewController: no module input"));
    // The tasks first (with the initial settings), then the settings, which rebuild them.
    setupTasksFRC();
    setupListSettingsFRC(inboxModuleInput->listSettingsType);
}

void InboxListViewController::setupListSettingsFRC(ListSettingsType type)
{
    // A second call replaces the controller. The old one is detached first so that it cannot
    // report changes to this screen any more.
    if (listSettingsFRC)
        listSettingsFRC->setDelegate(nullptr);
    listSettingsFRC = objectstore::FetchedResultsController::create(TaskQueries::settingsOfType(type), viewContext);
    listSettingsFRC->setDelegate(this);
    objectstore::Error error;
    // After a failed fetch applyListSettings is not reached, so the screen keeps the settings it
    // had.
    if (!listSettingsFRC->performFetch(&error)) {
        foundation::print(QStringLiteral("An error occurred ") + error.description);
        return;
    }
    applyListSettings();
}

void InboxListViewController::applyListSettings()
{
    if (!listSettingsFRC)
        return;
    const auto objects = listSettingsFRC->fetchedObjects();
    // The oldest row of the type is the one in force.
    const auto settings = objects.empty() ? nullptr : objectstore::objectAs<ListSettings>(objects.front());
    // With no row of this type, the display settings and the header both stay as they are.
    if (!settings)
        return;
    applyDisplaySettings(settings->isHideCompletedTasks(), settings->showOverdueTasks(), settings->sort(),
                         settings->sortAscending());
    applyHeader(settings->homeCellViewModel(
        {.title = foundation::localized(QStringLiteral("kInbox")), .tasksTitle = tasksCountText(openTaskCount())}));
}

void InboxListViewController::dotsAction()
{
    // There is no list id to pass, so the settings type has to say which row is meant.
    router->openListSettings(std::make_shared<ListSettingsModuleInput>(std::nullopt, inboxModuleInput->listSettingsType,
                                                                       self()));
}

void InboxListViewController::tellDelegateOfClose()
{
    // If the delegate has gone, or none was given, the lock yields null and the close goes
    // unreported.
    if (const auto owner = inboxDelegate.lock())
        owner->inboxListDidClose();
}

void InboxListViewController::listSettingsWillRemoveList()
{
    foundation::fatalError(QStringLiteral("Can't delete inbox list"));
}

void InboxListViewController::listSettingsDidRemoveList()
{
    foundation::fatalError(QStringLiteral("Can't delete inbox list"));
}
