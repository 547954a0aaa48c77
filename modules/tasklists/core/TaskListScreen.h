#pragma once

#include "modules/common/inputs/NewTaskViewControllerDelegate.h"
#include "modules/common/taskrows/TaskRowsOwner.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewDataSource.h"
#include "platform/kit/lists/TableViewDelegate.h"
#include "platform/kit/lists/TableViewDragDelegate.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "store/model/SortModel.h"
#include "ui/panel/PanelTransition.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/views/IllustrationView.h"
#include "ui/views/IllustrationViewDelegate.h"
#include "ui/views/ListHeaderView.h"
#include "ui/views/UndoView.h"

#include <QPointer>
#include <QUuid>

#include <concepts>
#include <memory>
#include <optional>
#include <vector>

class Task;

// What Today, a user list and the Inbox share: the scene (bar with title stack and buttons,
// header, table, create button, undo banner, empty-state picture), its styling and placement,
// the refresh on the app-wide triggers, the tick road with its banner, and the hover buttons.
// A screen supplies its controllers, its sections and what its own Parts add.
class TaskListScreen : public kit::ViewController,
                       public kit::TableViewDataSource,
                       public kit::TableViewDelegate,
                       public kit::TableViewDragDelegate,
                       public objectstore::FetchedResultsControllerDelegate,
                       public TaskRowsOwner,
                       public IllustrationViewDelegate,
                       public NewTaskViewControllerDelegate {
public:
    static constexpr double tickUpdateDelay = TickPipeline::delay;

    TaskListScreen();
    ~TaskListScreen() override;

    objectstore::ContextPtr viewContext;

    // The scene's views and the constraints it changes, made by buildScene.
    kit::Button *dotsButton() const { return dotsButton_; }
    kit::Button *dotsButtonRegular() const { return dotsButtonRegular_; }
    kit::Button *closeButton() const { return closeButton_; }
    kit::View *navbarContainerView() const { return navbarContainerView_; }
    kit::StackView *navbarStackView() const { return navbarStackView_; }
    kit::ImageView *navbarIconImageView() const { return navbarIconImageView_; }
    kit::Label *navbarTitleLabel() const { return navbarTitleLabel_; }
    const kit::LayoutConstraintPtr &stackViewCenterY() const { return stackViewCenterY_; }
    const kit::LayoutConstraintPtr &navbarHeight() const { return navbarHeight_; }
    kit::View *topSeparatorView() const { return topSeparatorView_; }
    const kit::LayoutConstraintPtr &topSeparatorViewHeight() const { return topSeparatorViewHeight_; }
    ListHeaderView *listHeaderView() const { return listHeaderView_; }
    kit::TableView *tableView() const { return tableView_; }
    kit::Button *createButton() const { return createButton_; }
    kit::View *createButtonBorderView() const { return createButtonBorderView_; }
    const kit::LayoutConstraintPtr &createButtonBorderHeight() const { return createButtonBorderHeight_; }
    kit::View *undoViewContainer() const { return undoViewContainer_; }
    UndoView *undoView() const { return undoView_; }
    kit::View *illustrationViewContainer() const { return illustrationViewContainer_; }
    // Built the first time it is asked for or shown: a list with rows never needs it.
    IllustrationView *illustrationView();
    IllustrationView *illustrationViewIfLoaded() const { return illustrationView_; }
    std::shared_ptr<PanelTransition> transition;
    std::shared_ptr<PanelTransition> repeatPreviewTransition;
    bool isReorderingCells = false;
    SortModel sortModel;

    // The task shown at a row of the table; none for a row that is not there.
    virtual std::shared_ptr<Task> fetchTask(const kit::IndexPath &indexPath) const = 0;
    // A row is its task: the keyboard stays with the task when a tick moves it.
    QString identifierForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    // Rebuilds what depends on the day or the settings and reloads the table.
    virtual void reloadControllers() = 0;

    virtual void showIllustration(bool show, bool animated);
    void showUndoView(bool show, bool animated);
    void undoAction();
    // Whether a tick of the task waits for its store update.
    bool hasPendingTick(const QUuid &taskId) const { return ticks.isPending(taskId); }
    // A save failed and was rolled back (NotificationName::storeSaveFailed, "taskIds"): the rows
    // are drawn from the store again, a dragged row goes back to its stored place, and the
    // banner of a tick that was not saved goes.
    virtual void showStoredState(const QList<QUuid> &taskIds);

    void scrollViewWillBeginDragging(kit::ScrollView &scrollView) override;
    void scrollViewDidScroll(kit::ScrollView &scrollView) override;

protected:
    void viewDidLayoutSubviews() override;

    // Builds the scene's views; their accessibility identifiers start with `className`.
    void buildScene(const QString &className);
    // Styles the scene and wires its buttons to the hooks below.
    void setupScene();
    // Reloads the controllers on the app-wide refresh triggers.
    void observeRefreshes();
    void layoutScene();

    // What the screen's own buttons do.
    virtual void close() = 0;
    virtual void dotsAction() = 0;
    virtual void createAction() = 0;
    // The empty state's picture was just built: it is given what the screen has for it.
    virtual void illustrationViewDidLoad(IllustrationView &) {}
    // Distance of the bar's header from the bar's top on the tablet idiom.
    virtual double listHeaderTop() const { return 24; }

    std::shared_ptr<Task> taskFor(CheckCell &cell) const override;
    // This screen as one of its bases, sharing its ownership.
    template <typename T>
    requires std::derived_from<TaskListScreen, T> std::shared_ptr<T> selfAs()
    {
        return std::static_pointer_cast<TaskListScreen>(shared_from_this());
    }

private:
    QPointer<kit::Button> dotsButton_;
    QPointer<kit::Button> dotsButtonRegular_;
    QPointer<kit::Button> closeButton_;
    QPointer<kit::View> navbarContainerView_;
    QPointer<kit::StackView> navbarStackView_;
    QPointer<kit::ImageView> navbarIconImageView_;
    QPointer<kit::Label> navbarTitleLabel_;
    kit::LayoutConstraintPtr stackViewCenterY_;
    kit::LayoutConstraintPtr navbarHeight_;   // the bar's height, which the title stack slides within
    QPointer<kit::View> topSeparatorView_;
    kit::LayoutConstraintPtr topSeparatorViewHeight_;
    QPointer<ListHeaderView> listHeaderView_;
    QPointer<kit::TableView> tableView_;
    QPointer<kit::Button> createButton_;
    QPointer<kit::View> createButtonBorderView_;
    kit::LayoutConstraintPtr createButtonBorderHeight_;
    QPointer<kit::View> undoViewContainer_;
    QPointer<UndoView> undoView_;
    QPointer<kit::View> illustrationViewContainer_;
    QPointer<IllustrationView> illustrationView_;
    std::vector<foundation::NotificationCenter::Token> observers_;
};
