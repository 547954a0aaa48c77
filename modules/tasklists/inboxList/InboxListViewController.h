#pragma once

#include "modules/tasklists/inboxList/InboxListModuleInput.h"
#include "modules/tasklists/inboxList/InboxListViewControllerDelegate.h"
#include "modules/tasklists/list/ListViewController.h"

// The Inbox: the user list screen over the tasks without a list, with its display settings
// from the Inbox's built-in settings row (the oldest one when there are several).
class InboxListViewController : public ListViewController {
public:
    InboxListViewController();
    ~InboxListViewController() override;

    static QString storyboardName() { return QStringLiteral("InboxList"); }
    // Registers the storyboard "InboxList" (idempotent).
    static void registerStoryboard();
    QString className() const override { return QStringLiteral("InboxListViewController"); }

    std::shared_ptr<InboxListModuleInput> inboxModuleInput;
    std::weak_ptr<InboxListViewControllerDelegate> inboxDelegate;
    std::shared_ptr<objectstore::FetchedResultsController> listSettingsFRC;

    void setupListSettingsFRC(ListSettingsType type);
    void applyListSettings() override;
    void dotsAction() override;
    // The Inbox cannot be deleted: these are wiring mistakes.
    void listSettingsWillRemoveList() override;
    void listSettingsDidRemoveList() override;

protected:
    objectstore::Predicate tasksScopePredicate() const override;
    void loadControllers() override;
    objectstore::FetchedResultsController *settingsController() const override { return listSettingsFRC.get(); }
    std::optional<QUuid> newTaskListId() const override { return std::nullopt; }
    void tellDelegateOfClose() override;
};
