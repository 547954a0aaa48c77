/*
 * Turns taps in the editor into requests and brings the answers back as calls on the same object.
 * An open action starts a request, the interactor's reply arrives as a displayPrepareOpen call,
 * and that call hands its view model untouched to pickers_. The picker's choice then returns
 * through one of the delegate methods. The interactor, router, module input and delegate are
 * public fields that start empty, so they have to be filled in after construction and before an
 * action runs.
 */
#pragma once

#include "modules/common/inputs/CalendarPreviewViewControllerDelegate.h"
#include "modules/common/inputs/ListPreviewViewControllerDelegate.h"
#include "modules/common/inputs/LocalNotificationsPreviewDelegate.h"
#include "modules/common/inputs/NewTaskModuleInput.h"
#include "modules/common/inputs/NotesViewControllerDelegate.h"
#include "modules/common/inputs/PriorityPreviewViewControllerDelegate.h"
#include "modules/common/inputs/RepeatPreviewViewControllerDelegate.h"
#include "modules/editor/newTask/INewTaskInteractor.h"
#include "modules/editor/newTask/INewTaskRouter.h"
#include "modules/editor/newTask/INewTaskViewController.h"
#include "modules/editor/newTask/NewTaskPickers.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/text/TextView.h"
#include "platform/kit/text/TextViewDelegate.h"
#include "platform/kit/presentation/AdaptivePresentationControllerDelegate.h"
#include "platform/kit/presentation/ViewController.h"
#include "ui/accessibility/Accessible.h"
#include "ui/panel/PanelTransition.h"
#include "ui/views/NavigationBarView.h"

#include <QPointer>
#include <QUrl>

#include <memory>
#include <optional>

// The task editor sheet: the title, a row of buttons for the task's fields, Save. It never
// touches the store: every button goes to the interactor, every picker answer becomes an
// unsaved update, and only Save (the button or Return) persists the task.
class NewTaskViewController final : public kit::ViewController,
                                    public INewTaskViewController,
                                    public kit::TextViewDelegate,
                                    public CalendarPreviewViewControllerDelegate,
                                    public RepeatPreviewViewControllerDelegate,
                                    public LocalNotificationsPreviewDelegate,
                                    public NotesViewControllerDelegate,
                                    public PriorityPreviewViewControllerDelegate,
                                    public ListPreviewViewControllerDelegate,
                                    public kit::AdaptivePresentationControllerDelegate,
                                    public Accessible {
public:
    // The title box is as tall as its text, up to this many lines; a longer title scrolls in it.
    static constexpr int titleLinesShown = 5;

    NewTaskViewController();
    ~NewTaskViewController() override;

    // Static, so it can run before there is an editor: a screen instantiated by name has to be
    // registered first, the order NotesAssembly keeps for the notes screen.
    static void registerStoryboard();

    // Empty until it is assigned from outside; code that reads it has to allow for that.
    std::optional<NewTaskModuleInput> moduleInput;
    std::shared_ptr<INewTaskInteractor> interactor;
    std::shared_ptr<INewTaskRouter> router;
    // Weak, so the editor does not keep its delegate alive. It must be locked before each use, and
    // the lock may come back empty.
    std::weak_ptr<NewTaskViewControllerDelegate> delegate;

    // The outlets do not own their views. Each is null until it is assigned and becomes null again
    // when its view is destroyed, so late callbacks can test them.
    QPointer<kit::View> navigationBarContainerView;
    QPointer<NavigationBarView> navigationBarView;
    QPointer<kit::Button> createButton;
    kit::LayoutConstraintPtr createButtonBottomConstraint;
    // The box grows with the title up to titleLinesShown: three lines of text make a box of three
    // lines, seven make a box of five that scrolls.
    QPointer<kit::TextView> textView;
    QPointer<kit::Button> calendarButton;
    QPointer<kit::Button> localNotificationsButton;
    QPointer<kit::Button> reminderButton;
    QPointer<kit::Button> notesButton;
    QPointer<kit::Button> flagButton;
    QPointer<kit::Button> listButton;
    QPointer<kit::Button> topListButton;

    std::shared_ptr<PanelTransition> transition = std::make_shared<PanelTransition>(0.5);
    // A separate object from the one above because each is built with its own value, 0.8 here
    // against 0.5 there.
    std::shared_ptr<PanelTransition> repeatPreviewTransition = std::make_shared<PanelTransition>(0.8);

    // Actions.
    void createAction();
    void close();
    // This and the other open actions are only the first half of showing a picker; the second half
    // is the matching displayPrepareOpen call further down, which has the data the picker needs.
    void openCalendarPreview();
    void openLocalNotificationsPreview();
    void openRepeatPreview();
    void openNotes();
    void openPriorityPreview();
    void openLists();
    void save();

    // INewTaskViewController.
    void displayTitle(const QString &title) override;
    void displayTask(const NewTaskDTO::Task::ViewModel &viewModel) override;
    // The pickers'
    void displayPrepareOpenCalendarPreview(const NewTaskDTO::PrepareOpenCalendarPreview::ViewModel &m) override
    {
        // The view model is passed on as it came. Presenting is left to pickers_, so a change in
        // how a picker opens belongs there and not in these overrides.
        pickers_.openCalendarPreview(m);
    }
    void
    displayPrepareOpenLocalNotificationsPreview(const NewTaskDTO::PrepareOpenLocalNotificationsPreview::ViewModel &m) override
    {
        pickers_.openLocalNotificationsPreview(m);
    }
    void displayPrepareOpenRepeatPeriodPreview(const NewTaskDTO::PrepareOpenRepeatPeriodPreview::ViewModel &m) override
    {
        pickers_.openRepeatPreview(m);
    }
    void displayPrepareOpenNotes(const NewTaskDTO::PrepareOpenNotes::ViewModel &m) override { pickers_.openNotes(m); }
    void displayPrepareOpenPriorityPreview(const NewTaskDTO::PrepareOpenPriorityPreview::ViewModel &m) override
    {
        pickers_.openPriorityPreview(m);
    }
    void displayPrepareOpenListPreview(const NewTaskDTO::PrepareOpenListPreview::ViewModel &m) override
    {
        pickers_.openListPreview(m);
    }
    void showNotificationsPermissionAlert() override;
    void showSaveFailedAlert(const QString &message) override;
    // The completion is taken by value, so it can be kept until the dismissal has ended, after the
    // caller's own scope is gone.
    void dismissEditor(std::function<void()> completion) override;
    void notifyDelegateAfterSave() override;

    // Text view.
    bool shouldChangeTextIn(kit::TextView &textView, kit::TextRange range, const QString &replacement) override;
    // The title's height depends on its text, so an edit can change the number of lines and with
    // it the box.
    void textViewDidChange(kit::TextView &textView) override;

    // Picker answers: the editor edits one task, so the task ids they carry are not used.
    void calendarPreviewDidSelectDate(const std::optional<QUuid> &taskId, const std::optional<foundation::Date> &date) override;
    // One choice carries three values, and each may be empty on its own. They belong to the same
    // answer and should be taken together, so that no old rule stays beside a new period.
    void repeatPreviewDidSelectRepeat(const QUuid &taskId, const std::optional<QString> &repeatPeriod,
                                      const std::optional<RepeatRuleModel> &repeatRuleModel,
                                      const std::optional<foundation::Date> &reminderDate) override;
    void localNotificationsPreviewDidSelectDate(const QUuid &taskId, const std::optional<foundation::Date> &date) override;
    // The type keeps an absent text apart from an empty string; code that compares old and new
    // notes must decide how to treat the two.
    void notesDidChangeText(const QUuid &taskId, const std::optional<QString> &text) override;
    // Unlike the other answers this one cannot be empty, so having no priority can only be
    // expressed as a value of PriorityType.
    void priorityPreviewDidSelectPriority(PriorityType priority, const QUuid &taskId) override;
    // Only the list is named, with no task id; an empty id is the one way to say that no list was
    // picked.
    void listPreviewDidSelectList(const std::optional<QUuid> &listId) override;

    void updateBellButton(bool isOn);
    void updateCalendarButton(const std::optional<QString> &text);
    void displayListButtons(const QString &title, const std::optional<QString> &colorName);

    // Escape: an editor without changes closes as its close button does; with changes the user
    // is asked first, and going back to the task is the default.
    void presentationControllerDidAttemptToDismiss(kit::PresentationController &presentationController) override;

    AccessibleMirror accessibleMirror() const override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // The title box is fitted at its width, and the width is settled only by layout. A height
    // worked out earlier may count the wrong number of lines.
    void viewDidLayoutSubviews() override;


private:
    friend class NewTaskPickers;  // opens the pickers through the router the editor requires

    // Fits the title box to its text at its width.
    void fitTitleHeight();
    void setupViews();
    void setupNavigationBar();
    void setupTextView();
    void setupCreateButton();
    void keyboardWillShow(const foundation::Notification &notification);
    void keyboardWillHide(const foundation::Notification &notification);
    // These two return references, so their callers have no null to test. The matching public
    // field must therefore be set before the first call.
    INewTaskInteractor &requireInteractor() const;
    INewTaskRouter &requireRouter() const;
    // A shared pointer to the editor exists only once a shared_ptr owns it, so this cannot serve
    // the constructor.
    std::shared_ptr<NewTaskViewController> self();
    void editorClosed();

    // Showing and hiding the keyboard are separate registrations, hence one token for each, held
    // for as long as the editor lives.
    foundation::NotificationCenter::Token keyboardShowToken_;
    foundation::NotificationCenter::Token keyboardHideToken_;
    bool closed_ = false;
    // Declared last, so it is built after the other members and destroyed before them. It receives
    // the editor while that is still under construction, when the outlets are null and the
    // constructor body has not run.
    NewTaskPickers pickers_{*this};
};
