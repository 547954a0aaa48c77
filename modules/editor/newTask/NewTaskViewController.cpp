/*
 * Builds and runs the task editor's screen: a title field, a row of field buttons and a Save
 * button. Button presses go to the interactor, which answers through the display methods; those
 * fill the buttons or open a picker, and the picker's answer comes back to the delegate methods at
 * the end and goes to the interactor again. Module input, interactor and router must be set before
 * the view loads. The closed_ flag is shared by all ways of closing, so the unsaved editor tracker
 * hears of it once.
 */
#include "modules/editor/newTask/NewTaskViewController.h"

#include "modules/common/inputs/CalendarPreviewModuleInput.h"
#include "modules/common/inputs/ListPreviewModuleInput.h"
#include "modules/common/inputs/LocalNotificationsPreviewModuleInput.h"
#include "modules/common/inputs/NotesModuleInput.h"
#include "modules/common/inputs/PriorityPreviewModuleInput.h"
#include "modules/common/inputs/RepeatPreviewModuleInput.h"
#include "modules/common/screens/NotificationsPermissionAlert.h"
#include "modules/editor/newTask/UnsavedEditorTracker.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/Image.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/application/NotificationNames.h"
#include "platform/kit/text/TextStyle.h"
#include "platform/kit/views/ViewAnimation.h"
#include "ui/cells/common/CellLook.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

#include <QHBoxLayout>
#include <QRectF>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString storyboardName = QStringLiteral("NewTask");

// A button of the editor says what it sets, then the value it holds when it holds one.
void nameWithValue(kit::Button &button, const QString &whatKey, const std::optional<QString> &value)
{
    // With the name "Priority" and the value "High" the button is announced as "Priority, High";
    // without a value it is just "Priority".
    const QString what = foundation::localized(whatKey);
    kit::AccessibleView::setName(&button, value ? what + QStringLiteral(", ") + *value : what);
}

kit::Font bodyFont()
{
    return uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body);
}

kit::Font buttonFont()
{
    return uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body, 15, kit::TextStyle::footnote);
}

kit::EdgeInsets iconInsets()
{
    // At the smallest button size of 36, insets of 12 on both sides leave 12 for the picture; on
    // the tablet idiom the picture may use the whole button.
    return uistyle::isTablet() ? kit::EdgeInsets{} : kit::EdgeInsets{12, 12, 12, 12};
}

void styleIconButton(kit::Button &button, const QString &image)
{
    button.setImage(uistyle::templateImage(image));
    button.setImageEdgeInsets(iconInsets());
    button.setTintColor(kit::Color::systemGray());
}

kit::Button *makeButton(kit::View *parent)
{
    auto *button = new kit::Button(parent);
    button->setMinimumSize(36, 36);
    return button;
}

}  // namespace

NewTaskViewController::NewTaskViewController() = default;

NewTaskViewController::~NewTaskViewController()
{
    // Covers an editor that goes away without Save or close. The tracker knows the editor by its
    // raw address, so the entry must be gone before the object is. After a normal close this does
    // nothing.
    editorClosed();
    foundation::print(QStringLiteral("deinit NewTaskViewController"));
}

void NewTaskViewController::registerStoryboard()
{
    auto &bundle = kit::NibRegistry::shared();
    // Makes repeated calls harmless. The registered closure builds a new controller at each call,
    // so editors never share one.
    if (bundle.hasStoryboard(storyboardName))
        return;
    bundle.registerStoryboard(storyboardName, [] { return std::make_shared<NewTaskViewController>(); });
}

AccessibleMirror NewTaskViewController::accessibleMirror() const
{
    return {"NewTaskViewController",
            {{"navigationBarContainerView", navigationBarContainerView},
             {"navigationBarView", navigationBarView},
             {"createButton", createButton},
             {"textView", textView},
             {"calendarButton", calendarButton},
             {"localNotificationsButton", localNotificationsButton},
             {"reminderButton", reminderButton},
             {"notesButton", notesButton},
             {"flagButton", flagButton},
             {"listButton", listButton},
             {"topListButton", topListButton}}};
}

std::shared_ptr<NewTaskViewController> NewTaskViewController::self()
{
    // Works only while a shared_ptr owns the controller, so it must not be called from the
    // constructor or destructor, where shared_from_this throws.
    return std::static_pointer_cast<NewTaskViewController>(shared_from_this());
}

INewTaskInteractor &NewTaskViewController::requireInteractor() const
{
    // A missing interactor is a wiring mistake, not a state to recover from, so the program stops
    // with a clear message instead of failing later on a null pointer.
    if (!interactor)
        foundation::fatalError(QStringLiteral("NewTaskViewController has no interactor"));
    return *interactor;
}

INewTaskRouter &NewTaskViewController::requireRouter() const
{
    if (!router)
        foundation::fatalError(QStringLiteral("NewTaskViewController has no router"));
    return *router;
}

// The storyboard's scene: the bar on top, the list name when it is too long for the button
// row, the title, then the row of field buttons with the list and Save at its end.
void NewTaskViewController::loadView()
{
    auto *root = new kit::View;
    root->setBackgroundColor(uistyle::asset(QStringLiteral("windowColor")));
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    navigationBarContainerView = new kit::View(root);
    navigationBarContainerView->setMinimumHeight(56);
    // Views are added twice throughout this method: addSubview puts them into the kit's view tree,
    // addWidget lets the Qt layout set their geometry.
    root->addSubview(navigationBarContainerView);
    column->addWidget(navigationBarContainerView);

    auto *body = new kit::View(root);
    root->addSubview(body);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(20, 0, 20, 16);
    bodyLayout->setSpacing(8);
    column->addWidget(body, 1);

    topListButton = makeButton(body);
    body->addSubview(topListButton);
    bodyLayout->addWidget(topListButton);

    // The title is one line, or as many as a long one wraps to; the room below stays empty.
    textView = new kit::TextView(body);
    // The vertical policy is fixed because fitTitleHeight sets the height itself; the stretch
    // below takes up the room that is left.
    textView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    body->addSubview(textView);
    bodyLayout->addWidget(textView);
    bodyLayout->addStretch(1);

    auto *row = new kit::View(body);
    body->addSubview(row);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(4);
    bodyLayout->addWidget(row);

    // The member names mislead here: localNotificationsButton is the bell for the reminder, while
    // reminderButton opens the repeat picker.
    calendarButton = makeButton(row);
    localNotificationsButton = makeButton(row);
    reminderButton = makeButton(row);
    notesButton = makeButton(row);
    flagButton = makeButton(row);
    listButton = makeButton(row);
    createButton = makeButton(row);
    createButton->setMinimumSize(64, 40);
    createButton->setCornerRadius(10);
    // The list button and Save are left out of the loop because they are laid out differently: the
    // list button takes the stretch, and with it the width the others leave over, which pushes
    // Save to the end of the row.
    for (kit::Button *b : {calendarButton.data(), localNotificationsButton.data(), reminderButton.data(),
                           notesButton.data(), flagButton.data()}) {
        row->addSubview(b);
        rowLayout->addWidget(b);
    }
    row->addSubview(listButton);
    rowLayout->addWidget(listButton, 1);
    row->addSubview(createButton);
    rowLayout->addWidget(createButton);
    // Follows the keyboard; on the desktop it stays at 0.
    createButtonBottomConstraint = kit::LayoutConstraint::make(createButton, kit::LayoutAttribute::bottom, nullptr,
                                                               kit::LayoutAttribute::notAnAttribute, 0);

    root->resize(540, 260);
    setView(root);
}

void NewTaskViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // Must come before loadData: setting up the views blanks the title and puts the buttons in
    // their empty state, which would wipe out anything the interactor had already shown.
    setupViews();
    auto &center = foundation::NotificationCenter::defaultCenter();
    // The observers hold the controller weakly, so a registered callback neither keeps a closed
    // editor alive nor reaches a destroyed one.
    std::weak_ptr<NewTaskViewController> weakSelf = self();
    keyboardShowToken_ = center.addObserver(kit::NotificationNames::keyboardWillShow, [weakSelf](const auto &n) {
        if (auto s = weakSelf.lock())
            s->keyboardWillShow(n);
    });
    keyboardHideToken_ = center.addObserver(kit::NotificationNames::keyboardWillHide, [weakSelf](const auto &n) {
        if (auto s = weakSelf.lock())
            s->keyboardWillHide(n);
    });
    // The tracker's question holds the interactor weakly too. Once the interactor is gone the
    // answer is false, so a vanished editor never counts as unsaved.
    std::weak_ptr<INewTaskInteractor> weakInteractor = interactor;
    UnsavedEditorTracker::shared().editorDidOpen(this, [weakInteractor] {
        const auto i = weakInteractor.lock();
        return i && i->hasUnsavedChanges();
    });
    requireInteractor().loadData();
}

void NewTaskViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    // Puts the cursor in the title each time the editor is about to appear, so the user can type
    // at once.
    celllook::outlet(textView, "NewTaskViewController.textView").becomeFirstResponder();
}

void NewTaskViewController::viewDidLayoutSubviews()
{
    kit::ViewController::viewDidLayoutSubviews();
    fitTitleHeight();
}

// Gives the title the height its text needs at the current width, up to titleLinesShown lines. It
// has to run whenever the text or the width changes, hence the calls from layout, displayTitle and
// textViewDidChange.
void NewTaskViewController::fitTitleHeight()
{
    if (!textView)
        return;
    // Before the first layout the width may be 0; at least 1 is used for measuring.
    const int width = std::max(1, textView->width());
    QTextDocument lines;
    lines.setDefaultFont(textView->font().qfont());
    // One line break fewer than lines: a limit of three would need two breaks, which make three
    // empty lines. Measuring a scratch document in the title's font keeps the limit right when the
    // text size changes.
    lines.setPlainText(QString(titleLinesShown - 1, QLatin1Char('\n')));
    const int most = int(std::ceil(lines.size().height()));
    const int height = std::min(textView->heightForWidth(width), most);
    // This runs from viewDidLayoutSubviews, and setting a height asks for another layout, so an
    // unchanged height must be left alone or the two would keep triggering each other. The minimum
    // is compared as well, because a height that matches by chance has not been fixed yet.
    if (textView->height() != height || textView->minimumHeight() != height)
        textView->setFixedHeight(height);
}

void NewTaskViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    requireInteractor().trackScreenShown(QStringLiteral("NewTaskViewController"));
}

void NewTaskViewController::setupViews()
{
    setupNavigationBar();
    setupTextView();
    setupCreateButton();

    auto &calendar = celllook::outlet(calendarButton, "NewTaskViewController.calendarButton");
    calendar.titleLabel()->setFont(buttonFont());
    calendar.setTitleColor(uistyle::asset(QStringLiteral("calendarColor")));
    styleIconButton(calendar, QStringLiteral("calendar"));

    // The bell starts switched off; displayTask sets its real state once the task is known.
    updateBellButton(false);
    styleIconButton(celllook::outlet(reminderButton, "NewTaskViewController.reminderButton"), QStringLiteral("repeat"));
    styleIconButton(celllook::outlet(notesButton, "NewTaskViewController.notesButton"), QStringLiteral("file-text"));
    styleIconButton(celllook::outlet(flagButton, "NewTaskViewController.flagButton"), QStringLiteral("flag"));

    auto &list = celllook::outlet(listButton, "NewTaskViewController.listButton");
    list.titleLabel()->setNumberOfLines(1);
    list.titleLabel()->setFont(buttonFont());
    list.setContentHorizontalAlignment(kit::Button::ContentHorizontalAlignment::trailing);
    list.setContentEdgeInsets({0, 0, 0, 8});
    list.setTitleEdgeInsets({0, 8, 0, -8});
    list.titleLabel()->setLineBreakMode(kit::LineBreakMode::byClipping);

    auto &top = celllook::outlet(topListButton, "NewTaskViewController.topListButton");
    top.titleLabel()->setNumberOfLines(1);
    top.titleLabel()->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    top.titleLabel()->setFont(buttonFont());
    top.setContentHorizontalAlignment(kit::Button::ContentHorizontalAlignment::leading);
    // Starts hidden: displayListButtons shows either this button or the one in the row, never
    // both.
    top.setHidden(true);

    std::weak_ptr<NewTaskViewController> weakSelf = self();
    // Each button's closure holds the controller weakly. A strong pointer would form a cycle, as
    // the controller's view owns the buttons, and the editor would never be released.
    const auto wire = [weakSelf](kit::Button *button, void (NewTaskViewController::*action)()) {
        button->addTarget([weakSelf, action] {
            if (auto s = weakSelf.lock())
                ((*s).*action)();
        });
    };
    // The icon buttons say what they open.
    for (auto [button, key] : {std::pair{localNotificationsButton.data(), "kNotificationsTitle"}, std::pair{reminderButton.data(), "kRepeat"},
                               std::pair{notesButton.data(), "kNotes"}, std::pair{flagButton.data(), "kPriority"}})
        button->setAccessibleName(foundation::localized(QString::fromLatin1(key)));
    wire(createButton, &NewTaskViewController::createAction);
    wire(calendarButton, &NewTaskViewController::openCalendarPreview);
    wire(localNotificationsButton, &NewTaskViewController::openLocalNotificationsPreview);
    wire(reminderButton, &NewTaskViewController::openRepeatPreview);
    wire(notesButton, &NewTaskViewController::openNotes);
    wire(flagButton, &NewTaskViewController::openPriorityPreview);
    wire(listButton, &NewTaskViewController::openLists);
    // Both list buttons open the same picker, since only one of them is visible at a time.
    wire(topListButton, &NewTaskViewController::openLists);
}

void NewTaskViewController::setupNavigationBar()
{
    // The module input decides between a new and an edited task, so without it the screen cannot
    // be set up.
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("NewTaskViewController has no module input"));
    auto *bar = kit::View::loadFromNib<NavigationBarView>();
    std::weak_ptr<NewTaskViewController> weakSelf = self();
    // The bar's button calls close() directly and asks nothing; the question about unsaved changes
    // belongs to presentationControllerDidAttemptToDismiss.
    bar->rightButton->addTarget([weakSelf] {
        if (auto s = weakSelf.lock())
            s->close();
    });
    bar->titleLabel->setText(foundation::localized(moduleInput->taskId ? QStringLiteral("kEditTask") : QStringLiteral("kNewTask")));
    auto &container = celllook::outlet(navigationBarContainerView, "NewTaskViewController.navigationBarContainerView");
    // Pinned to the container's four sides.
    niblayout::host(&container, bar);
    navigationBarView = bar;
}

void NewTaskViewController::setupTextView()
{
    auto &text = celllook::outlet(textView, "NewTaskViewController.textView");
    text.setFont(bodyFont());
    text.setTextColor(uistyle::asset(QStringLiteral("textColor")));
    text.setTintColor(uistyle::asset(QStringLiteral("textColor")));
    text.setText(QString());
    text.setAccessibleName(foundation::localized(QStringLiteral("kTaskTitleField")));
    // The delegate is passed weakly and brings Return and typing back to shouldChangeTextIn and
    // textViewDidChange.
    text.setDelegate(std::weak_ptr<kit::TextViewDelegate>(self()));
}

void NewTaskViewController::setupCreateButton()
{
    auto &button = celllook::outlet(createButton, "NewTaskViewController.createButton");
    button.setTintColor(kit::Color::whiteColor());
    button.setTitleColor(kit::Color::whiteColor());
    button.titleLabel()->setFont(bodyFont());
    button.setBackgroundColor(uistyle::asset(QStringLiteral("greenGrass")));
    // Asks the module input and not the editor's state, whose taskId is also filled once a new
    // editor's temporary task exists. With an id the button carries a title, without one the plus
    // picture.
    if (moduleInput && moduleInput->taskId) {
        button.setTitle(foundation::localized(QStringLiteral("kSave")));
        button.setImage(nullptr);
        button.setContentEdgeInsets({0, 16, 0, 16});
    } else {
        button.setImage(uistyle::templateImage(QStringLiteral("plus")));
        button.setTitle(std::nullopt);
        // The plus saves the new task, as the titled button saves an edited one.
        button.setAccessibleName(foundation::localized(QStringLiteral("kSave")));
    }
}

void NewTaskViewController::updateBellButton(bool isOn)
{
    auto &bell = celllook::outlet(localNotificationsButton, "NewTaskViewController.localNotificationsButton");
    bell.setImage(uistyle::templateImage(isOn ? QStringLiteral("bell") : QStringLiteral("bell-off")));
    bell.setImageEdgeInsets(iconInsets());
    bell.setTintColor(isOn ? kit::Color::systemOrange() : kit::Color::systemGray());
}

void NewTaskViewController::updateCalendarButton(const std::optional<QString> &text)
{
    auto &button = celllook::outlet(calendarButton, "NewTaskViewController.calendarButton");
    // The button switches back and forth as dates are chosen and cleared, so each branch also
    // undoes the other: a date removes the picture and adds side insets, no date removes the title
    // and the insets. Leaving one out would show both, or keep stale spacing.
    if (text) {
        button.setTitle(*text);
        button.setImage(nullptr);
        button.setContentEdgeInsets({0, 12, 0, 12});
    } else {
        button.setImage(uistyle::templateImage(QStringLiteral("calendar")));
        button.setTitle(std::nullopt);
        button.setContentEdgeInsets({});
    }
    // The button says what it sets, then the date it shows.
    nameWithValue(button, QStringLiteral("kListSettingsSortDueDate"), text);
}

// Fills both list buttons with the same name and colour, then shows the one that suits its length:
// the one in the row if the name fits, otherwise the one above the title.
void NewTaskViewController::displayListButtons(const QString &title, const std::optional<QString> &colorName)
{
    auto &list = celllook::outlet(listButton, "NewTaskViewController.listButton");
    auto &top = celllook::outlet(topListButton, "NewTaskViewController.topListButton");
    list.setTitle(title);
    top.setTitle(title);
    // The title alone would not say what the button sets.
    nameWithValue(list, QStringLiteral("kTaskList"), title);
    nameWithValue(top, QStringLiteral("kTaskList"), title);
    // A missing or unresolved colour name falls back to gray.
    const kit::Color color = celllook::assetColor(colorName).value_or(kit::Color::systemGray());
    list.setTitleColor(color);
    top.setTitleColor(color);
    // The layout has to be brought up to date before measuring, or the widths would belong to the
    // previous title.
    list.layoutIfNeeded();
    top.layoutIfNeeded();
    if (!list.titleLabel() || !top.titleLabel())
        return;
    // The name moves above the title when it does not fit in the row.
    const double needed = list.titleLabel()->intrinsicContentSize().width();
    // The title insets of 8 and -8 cancel each other out, so only the content insets reduce the
    // room: a button 120 wide has 112 for the name. A name of 112 stays in the row, one of 113
    // moves up.
    const double room = list.width() - list.contentEdgeInsets().left - list.contentEdgeInsets().right
                        - list.titleEdgeInsets().left - list.titleEdgeInsets().right;
    // A width of 0 means the row has not been laid out yet; the name then counts as fitting
    // instead of jumping above the title.
    const bool fits = list.width() <= 0 || needed <= room;
    list.setHidden(!fits);
    top.setHidden(fits);
}

void NewTaskViewController::displayTitle(const QString &title)
{
    celllook::outlet(textView, "NewTaskViewController.textView").setText(title);
    // The new title may wrap to another number of lines, so the height is fitted at once.
    fitTitleHeight();
}

// Redraws all the field buttons from one view model. Each is set in its empty state too, so a
// value that was cleared loses its colour and its spoken text. The title is left alone, which
// keeps what the user has typed when a picker's answer causes a refresh.
void NewTaskViewController::displayTask(const NewTaskDTO::Task::ViewModel &viewModel)
{
    updateCalendarButton(viewModel.dateText);
    updateBellButton(viewModel.hasReminder);
    nameWithValue(celllook::outlet(localNotificationsButton, "NewTaskViewController.localNotificationsButton"),
                  QStringLiteral("kNotificationsTitle"), viewModel.reminderText);
    auto &repeat = celllook::outlet(reminderButton, "NewTaskViewController.reminderButton");
    repeat.setTintColor(viewModel.hasRepeat ? uistyle::asset(QStringLiteral("repeatColor")) : kit::Color::systemGray());
    nameWithValue(repeat, QStringLiteral("kRepeat"), viewModel.repeatText);
    auto &notes = celllook::outlet(notesButton, "NewTaskViewController.notesButton");
    notes.setTintColor(viewModel.hasNote ? uistyle::asset(QStringLiteral("notesColor")) : kit::Color::systemGray());
    // Only the presence of a note is spoken, not its text.
    nameWithValue(notes, QStringLiteral("kNotes"),
                  viewModel.hasNote ? std::optional(foundation::localized(QStringLiteral("kTaskHasNote"))) : std::nullopt);
    displayListButtons(viewModel.listTitle, viewModel.listColor);
    auto &flag = celllook::outlet(flagButton, "NewTaskViewController.flagButton");
    flag.setTintColor(viewModel.flagColor);
    nameWithValue(flag, QStringLiteral("kPriority"), viewModel.priorityText);
}

void NewTaskViewController::showNotificationsPermissionAlert() { present(makeNotificationsPermissionAlert(), true); }

// Only an alert is shown: the editor is not closed, so the title and the chosen values stay on
// screen.
void NewTaskViewController::showSaveFailedAlert(const QString &message)
{
    auto alert = std::make_shared<kit::AlertController>(foundation::localized(QStringLiteral("kSaveTaskFailedTitle")),
                                                        message, kit::AlertController::Style::alert);
    alert->addAction(std::make_shared<kit::AlertAction>(foundation::localized(QStringLiteral("kOk")),
                                                        kit::AlertAction::Style::cancel));
    present(alert, true);
}

void NewTaskViewController::dismissEditor(std::function<void()> completion)
{
    // Signs off from the tracker before the animated dismissal starts, so an editor that is on its
    // way out after a Save is no longer asked about unsaved changes.
    editorClosed();
    dismiss(true, std::move(completion));
}

void NewTaskViewController::notifyDelegateAfterSave()
{
    // The delegate is held weakly; if it is gone the save still stands and nobody is told.
    if (auto d = delegate.lock())
        d->newTaskDidSave();
}

void NewTaskViewController::editorClosed()
{
    // Save, close and the destructor all come through here, often two of them for one editor, so
    // only the first call reaches the tracker.
    if (closed_)
        return;
    closed_ = true;
    UnsavedEditorTracker::shared().editorDidClose(this);
}

void NewTaskViewController::createAction()
{
    save();
}

// Shared by the Save button and the Return key, so both follow the same check.
void NewTaskViewController::save()
{
    auto &text = celllook::outlet(textView, "NewTaskViewController.textView");
    const QString title = text.text();
    // An empty title never reaches the interactor: the field shakes and keeps the focus so the
    // user can go on typing.
    if (title.isEmpty()) {
        text.shake(0.5, 10);
        return;
    }
    text.resignFirstResponder();
    requireInteractor().saveTask(title);
}

void NewTaskViewController::close()
{
    // The returned reference is not used; the call only makes sure that the editor was wired up.
    requireInteractor();
    editorClosed();
    dismiss(true);
}

void NewTaskViewController::presentationControllerDidAttemptToDismiss(kit::PresentationController &)
{
    // Ignored once the editor is closing, and while it presents something else: a second attempt
    // with the question already open must not stack another alert on it.
    if (closed_ || presentedViewController())
        return;
    // With nothing to lose the attempt simply closes the editor; only unsaved changes lead to the
    // question.
    if (!requireInteractor().hasUnsavedChanges()) {
        close();
        return;
    }
    auto alert = std::make_shared<kit::AlertController>(foundation::localized(QStringLiteral("kUnsavedTaskCloseTitle")),
                                                        foundation::localized(QStringLiteral("kUnsavedTaskMessage")));
    std::weak_ptr<NewTaskViewController> weakSelf = self();
    // Discarding goes through close(), so the tracker is told as for any other closing. The
    // alert's action holds the controller weakly.
    alert->addAction(std::make_shared<kit::AlertAction>(foundation::localized(QStringLiteral("kUnsavedTaskCloseDiscard")),
                                                        kit::AlertAction::Style::destructive, [weakSelf](kit::AlertAction &) {
                                                            if (auto s = weakSelf.lock())
                                                                s->close();
                                                        }));
    // Has no handler: going back just leaves the editor as it was. It is also the preferred
    // action, so the choice that loses nothing is the prominent one.
    auto goBack = std::make_shared<kit::AlertAction>(foundation::localized(QStringLiteral("kUnsavedTaskGoBack")),
                                                     kit::AlertAction::Style::cancel);
    alert->addAction(goBack);
    alert->setPreferredAction(goBack);
    present(alert, true);
}

// This and the next five methods only ask the interactor. The picker opens later, when the
// presenter calls back with the task's current values, so nothing may be assumed open on return.
void NewTaskViewController::openCalendarPreview()
{
    requireInteractor().prepareOpenCalendarPreview();
}

void NewTaskViewController::openLocalNotificationsPreview()
{
    requireInteractor().prepareOpenLocalNotificationsPreview();
}

void NewTaskViewController::openRepeatPreview()
{
    requireInteractor().prepareOpenRepeatPeriodPreview();
}

void NewTaskViewController::openNotes()
{
    requireInteractor().prepareOpenNotes();
}

void NewTaskViewController::openPriorityPreview()
{
    requireInteractor().prepareOpenPriorityPreview();
}

void NewTaskViewController::openLists()
{
    requireInteractor().prepareOpenListPreview();
}

bool NewTaskViewController::shouldChangeTextIn(kit::TextView &, kit::TextRange, const QString &replacement)
{
    // Return saves; a line break never enters the title. A paste with line breaks among
    // other text goes in as it is.
    if (replacement == QStringLiteral("\n")) {
        save();
        return false;
    }
    return true;
}

void NewTaskViewController::textViewDidChange(kit::TextView &)
{
    // Typing can add or remove a wrapped line, so the field is fitted before the interactor notes
    // the change.
    fitTitleHeight();
    requireInteractor().titleDidChange();
}

void NewTaskViewController::keyboardWillShow(const foundation::Notification &notification)
{
    const QVariant frame = notification.userInfo.value(kit::NotificationNames::keyboardFrameEndUserInfoKey);
    // A notification without a frame gives no height to move by and is ignored.
    if (!frame.isValid() || !createButtonBottomConstraint)
        return;
    // A missing duration reads as 0, because an invalid QVariant converts to 0.
    const double duration = notification.userInfo.value(kit::NotificationNames::keyboardAnimationDurationUserInfoKey).toDouble();
    const double height = frame.toRectF().height();
    auto constraint = createButtonBottomConstraint;
    // A keyboard 300 high sets the constant to 300. The closure captures the constraint and not
    // the controller, so the animation does not depend on the editor's lifetime.
    kit::ViewAnimation::animate(duration, [constraint, height] { constraint->setConstant(height); });
}

void NewTaskViewController::keyboardWillHide(const foundation::Notification &notification)
{
    if (!createButtonBottomConstraint)
        return;
    const double duration = notification.userInfo.value(kit::NotificationNames::keyboardAnimationDurationUserInfoKey).toDouble();
    // Returns to 0, the value loadView gave the constraint, whatever height was set before.
    auto constraint = createButtonBottomConstraint;
    kit::ViewAnimation::animate(duration, [constraint] { constraint->setConstant(0); });
}

void NewTaskViewController::calendarPreviewDidSelectDate(const std::optional<QUuid> &,
                                                         const std::optional<foundation::Date> &date)
{
    // The task id is ignored here and in the other answers that bring one, as the interactor edits
    // a single task and knows which. An empty date is passed on as it is.
    requireInteractor().updateTaskSelectedDate({date});
}

void NewTaskViewController::repeatPreviewDidSelectRepeat(const QUuid &, const std::optional<QString> &repeatPeriod,
                                                         const std::optional<RepeatRuleModel> &repeatRuleModel,
                                                         const std::optional<foundation::Date> &reminderDate)
{
    // Period, rule and due date travel in one request, so the interactor gets a matching set and
    // not three separate changes.
    requireInteractor().updateTaskRepeatPeriod({repeatPeriod, repeatRuleModel, reminderDate});
}

void NewTaskViewController::localNotificationsPreviewDidSelectDate(const QUuid &, const std::optional<foundation::Date> &date)
{
    // The reminder answer goes to updateTaskSelectedTime, not to updateTaskSelectedDate, which
    // takes the calendar's due date; swapping them would compile just as well.
    requireInteractor().updateTaskSelectedTime({date});
}

void NewTaskViewController::notesDidChangeText(const QUuid &, const std::optional<QString> &text)
{
    requireInteractor().updateTaskNotes(text);
}

void NewTaskViewController::priorityPreviewDidSelectPriority(PriorityType priority, const QUuid &)
{
    requireInteractor().updateTaskPriority(priority);
}

void NewTaskViewController::listPreviewDidSelectList(const std::optional<QUuid> &listId)
{
    // An empty id is a valid answer: a task without a list is shown under the inbox name.
    requireInteractor().updateTaskList({listId});
}
