/*
 * Builds the note screen in code and switches it between reading and editing. On load it sets up
 * the bar and the text view, watches the keyboard and asks the interactor for the text, which
 * arrives in displayLoadData. An edit goes from textViewDidChange to the interactor and comes back
 * through displayUpdateText, which tells the delegate. The interactor must be set before the view
 * loads and the module input before it appears, or the screen ends in a fatal error.
 */
#include "modules/editor/notes/NotesViewController.h"

#include "platform/kit/application/NotificationNames.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/ViewAnimation.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

#include <QVBoxLayout>

namespace {

const QString storyboardName = QStringLiteral("Notes");

}  // namespace

NotesViewController::~NotesViewController()
{
    foundation::print(QStringLiteral("deinit NotesViewController"));
}

// Can be called before every build: the factory is registered only while the registry has no
// storyboard of that name.
void NotesViewController::registerStoryboard()
{
    auto &bundle = kit::NibRegistry::shared();
    if (!bundle.hasStoryboard(storyboardName))
        bundle.registerStoryboard(storyboardName, [] { return std::make_shared<NotesViewController>(); });
}

INotesInteractor &NotesViewController::requireInteractor() const
{
    if (!interactor)
        foundation::fatalError(QStringLiteral("NotesViewController has no interactor"));
    return *interactor;
}

// Stacks the bar's container over a body that takes the remaining height through its stretch
// factor of 1. The bar itself is put in later, by setupNavigationBar.
void NotesViewController::loadView()
{
    auto *root = new kit::View;
    root->setBackgroundColor(uistyle::asset(QStringLiteral("windowColor")));
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    navigationBarContainerView = new kit::View(root);
    navigationBarContainerView->setMinimumHeight(56);
    root->addSubview(navigationBarContainerView);
    column->addWidget(navigationBarContainerView);
    auto *body = new kit::View(root);
    root->addSubview(body);
    auto *bodyLayout = new QVBoxLayout(body);
    // With the bar at its minimum height of 56, the starting size of 540 by 480 leaves the text
    // 500 wide (540 - 40) and 396 high (480 - 56 - 28).
    bodyLayout->setContentsMargins(20, 8, 20, 20);
    textView = new kit::TextView(body);
    body->addSubview(textView);
    bodyLayout->addWidget(textView);
    column->addWidget(body, 1);
    root->resize(540, 480);
    setView(root);
}

void NotesViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    setupNavigationBar();
    setupTextView();
    // The observers hold the screen weakly, so they do not keep it alive, and a notification that
    // comes after it is gone does nothing. shared_from_this needs the screen to be owned by a
    // shared_ptr already.
    std::weak_ptr<NotesViewController> weakSelf = std::static_pointer_cast<NotesViewController>(shared_from_this());
    auto &center = foundation::NotificationCenter::defaultCenter();
    keyboardShow_ = center.addObserver(kit::NotificationNames::keyboardWillShow, [weakSelf](const foundation::Notification &n) {
        if (auto s = weakSelf.lock())
            s->keyboardWillShow(n);
    });
    keyboardHide_ = center.addObserver(kit::NotificationNames::keyboardWillHide, [weakSelf](const foundation::Notification &n) {
        if (auto s = weakSelf.lock())
            s->keyboardWillHide(n);
    });
    // Comes last because the answer may turn editing on: setupTextView makes the text read-only
    // and would undo that if it ran later, and the button that changes to Done must already be
    // there.
    requireInteractor().loadData();
}

void NotesViewController::setupNavigationBar()
{
    auto *bar = kit::View::loadFromNib<EditingNavigationBarView>();
    // The buttons belong to this screen's own view, so a strong capture in their actions would
    // keep the screen alive through itself.
    std::weak_ptr<NotesViewController> weakSelf = std::static_pointer_cast<NotesViewController>(shared_from_this());
    bar->leftTitleButton->setTitle(foundation::localized(QStringLiteral("kEdit")));
    bar->leftTitleButton->addTarget([weakSelf] {
        if (auto s = weakSelf.lock())
            s->editTextView();
    });
    bar->rightButton->addTarget([weakSelf] {
        if (auto s = weakSelf.lock())
            s->close();
    });
    bar->titleLabel->setText(foundation::localized(QStringLiteral("kNotes")));
    auto &container = celllook::outlet(navigationBarContainerView, "NotesViewController.navigationBarContainerView");
    // Pinned to the container's four sides.
    niblayout::host(&container, bar);
    navigationBarView = bar;
}

void NotesViewController::setupTextView()
{
    auto &text = celllook::outlet(textView, "NotesViewController.textView");
    text.setFont(uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body));
    text.setAccessibleName(foundation::localized(QStringLiteral("kNotes")));
    text.setTextColor(uistyle::asset(QStringLiteral("textColor")));
    text.setTintColor(uistyle::asset(QStringLiteral("textColor")));
    text.setTextContainerInset({});
    text.setText(QString());
    text.setDelegate(std::weak_ptr<kit::TextViewDelegate>(std::static_pointer_cast<NotesViewController>(shared_from_this())));
    // Shown as plain text; links are found but open only on a click while reading.
    text.setDetectsLinks(true);
    kit::TextAttributes links;
    links.foregroundColor = kit::Color::systemBlue();
    links.underline = false;
    text.setLinkTextAttributes(links);
    // Starts in reading mode, which matches the Edit title given to the button; displayLoadData
    // turns editing on for an empty note.
    text.setEditable(false);
}

// The text scrolls clear of a keyboard over the bottom of the screen (the desktop's keyboard
// frames are empty, so this keeps nothing clear there).
void NotesViewController::keyboardWillShow(const foundation::Notification &notification)
{
    const QVariant frame = notification.userInfo.value(kit::NotificationNames::keyboardFrameEndUserInfoKey);
    // Without a usable frame the inset stays as it was.
    if (!frame.isValid() || frame.typeId() != QMetaType::QRectF)
        return;
    const double height = frame.toRectF().height();
    const double duration = notification.userInfo.value(kit::NotificationNames::keyboardAnimationDurationUserInfoKey).toDouble();
    // The text view may be destroyed before the animation block runs; the QPointer is null then
    // and the block does nothing.
    QPointer<kit::TextView> text = textView;
    kit::ViewAnimation::animate(duration, [text, height] {
        if (!text)
            return;
        kit::EdgeInsets inset = text->contentInset();
        // The height replaces the bottom inset and is not added to it, so a second notification
        // for a keyboard 300 high still gives 300. The other sides keep their values.
        inset.bottom = height;
        text->setContentInset(inset);
    });
}

void NotesViewController::keyboardWillHide(const foundation::Notification &notification)
{
    const double duration = notification.userInfo.value(kit::NotificationNames::keyboardAnimationDurationUserInfoKey).toDouble();
    QPointer<kit::TextView> text = textView;
    kit::ViewAnimation::animate(duration, [text] {
        if (!text)
            return;
        // Resets all four sides, not just the bottom one that keyboardWillShow sets.
        text->setContentInset({});
        text->setScrollIndicatorInsets({});
    });
}

void NotesViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("NotesViewController has no module input"));
    // Looks at the text the screen was opened with, not at later edits. A missing text takes the
    // focus here; an empty string does not count as missing, but displayLoadData has already
    // started editing for it.
    if (!moduleInput->text)
        celllook::outlet(textView, "NotesViewController.textView").becomeFirstResponder();
}

void NotesViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    requireInteractor().trackScreenShown(QStringLiteral("NotesViewController"));
}

void NotesViewController::displayLoadData(const std::optional<QString> &text)
{
    celllook::outlet(textView, "NotesViewController.textView").setText(text.value_or(QString()));
    // A missing or empty note opens ready for typing, while a note such as "Buy milk" opens for
    // reading until Edit is pressed.
    if (!text || text->isEmpty())
        setEditing(true);
}

// Reports the change with the task's id and leaves the text view alone, since the text came from
// there. If the delegate is gone the report is dropped.
void NotesViewController::displayUpdateText(const std::optional<QString> &text)
{
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("NotesViewController has no module input"));
    if (auto d = delegate.lock())
        d->notesDidChangeText(moduleInput->taskId, text);
}

// Changes the editable flag, the button's title and the keyboard focus together, so the button
// shows Done exactly while this method has editing on. Other methods should switch modes through
// here to keep the three in step.
void NotesViewController::setEditing(bool editing)
{
    auto &text = celllook::outlet(textView, "NotesViewController.textView");
    text.setEditable(editing);
    // Without a bar or its button only the title is skipped; the text view still changes mode.
    if (navigationBarView && navigationBarView->leftTitleButton)
        navigationBarView->leftTitleButton->setTitle(foundation::localized(editing ? QStringLiteral("kDone") : QStringLiteral("kEdit")));
    if (editing)
        text.becomeFirstResponder();
    else
        text.resignFirstResponder();
}

void NotesViewController::editTextView()
{
    // Works from the text view's own flag, so there is no second record of the mode: read-only
    // text becomes editable, and editable text read-only.
    setEditing(!celllook::outlet(textView, "NotesViewController.textView").isEditable());
    // The button the keyboard is on turned into the other one: the reader hears its new name.
    if (navigationBarView && navigationBarView->leftTitleButton && navigationBarView->leftTitleButton->hasFocus())
        kit::announceNotice(navigationBarView->leftTitleButton,
                            navigationBarView->leftTitleButton->currentTitle().value_or(QString()));
}

// Only ever turns editing on. If the text is already editable nothing happens, unlike
// editTextView, which would turn it off.
void NotesViewController::startEditTextView()
{
    if (!celllook::outlet(textView, "NotesViewController.textView").isEditable())
        setEditing(true);
}

void NotesViewController::close()
{
    dismiss(true);
}

// Sends the whole current text on every change, not just the part that was typed.
void NotesViewController::textViewDidChange(kit::TextView &view)
{
    requireInteractor().updateText(view.text());
}

bool NotesViewController::shouldInteractWith(kit::TextView &, const QUrl &url)
{
    // The scheme is compared in lower case and must match exactly, so https and mailto pass, while
    // file, tel or an address without a scheme is refused.
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https") || scheme == QStringLiteral("mailto");
}
