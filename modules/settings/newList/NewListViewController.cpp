/*
 * Runs the screen where a new list gets its name. loadView builds the views; viewDidLoad styles
 * them and subscribes to the keyboard notifications, which move the create button by resizing the
 * spacer under it. The button and the Return key both lead to createAction, and creating_ then
 * blocks further attempts until the answer arrives. displayListCreated closes the screen, while
 * displayCreateFailed unlocks it for another try.
 */
#include "modules/settings/newList/NewListViewController.h"

#include "modules/common/screens/ScreenSkeleton.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/views/Image.h"
#include "platform/kit/application/NotificationNames.h"
#include "platform/kit/views/ViewAnimation.h"
#include "ui/views/UiStyle.h"

#include <QRectF>
#include <QVBoxLayout>

namespace {
constexpr double createButtonSide = 56;
constexpr double margin = 24;

double duration(const QVariantMap &userInfo)
{
    bool ok = false;
    const double seconds = userInfo.value(kit::NotificationNames::keyboardAnimationDurationUserInfoKey).toDouble(&ok);
    return ok ? seconds : 0;
}
}  // namespace

NewListViewController::~NewListViewController()
{
    foundation::print(QStringLiteral("deinit NewListViewController"));
}

void NewListViewController::loadView()
{
    auto *content = new kit::View;
    textView = new kit::TextView;
    textView->setObjectName(QStringLiteral("textView"));
    createButton = new kit::Button;
    createButton->setObjectName(QStringLiteral("createButton"));
    createButton->setFixedSize(int(createButtonSide), int(createButtonSide));
    // Below the button: the room the keyboard takes, none at rest.
    createButtonBottomSpacer = new kit::View;
    createButtonBottomSpacer->setUserInteractionEnabled(false);
    createButtonBottomSpacer->setFixedHeight(0);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(int(margin), 16, int(margin), int(margin));
    column->setSpacing(16);
    content->addSubview(textView);
    content->addSubview(createButton);
    content->addSubview(createButtonBottomSpacer);
    // The name is one line: the field is as high as its text, and the room below stays empty.
    textView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(textView);
    // The stretch takes the spare height and so holds the button at the bottom. When the spacer
    // grows by 300, the stretch gives up 300 and the button rises by as much, as long as there is
    // that much to give.
    column->addStretch(1);
    column->addWidget(createButton, 0, Qt::AlignRight);
    column->addWidget(createButtonBottomSpacer);
    const ScreenSkeleton skeleton = ScreenSkeleton::make(content);
    navigationBarContainerView = skeleton.navigationBarContainerView;
    setView(skeleton.root);
}

double NewListViewController::createButtonBottomConstant() const
{
    return createButtonBottomSpacer ? createButtonBottomSpacer->height() : 0;
}

void NewListViewController::setCreateButtonBottomConstant(double constant)
{
    // Widget heights are whole numbers and not negative: 291.5 becomes 292, and -3 becomes 0.
    if (createButtonBottomSpacer)
        createButtonBottomSpacer->setFixedHeight(qMax(0, qRound(constant)));
}

void NewListViewController::viewDidLoad()
{
    auto *bar = ScreenSkeleton::installNavigationBar(*navigationBarContainerView);
    // The keyboard observers hold the controller weakly, so a subscription does not keep a closed
    // screen alive. The pointer is of the base type, hence the cast in self, which yields null
    // once the controller is gone.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<NewListViewController>(weak.lock()); };
    ScreenSkeleton::onTap(*bar->rightButton, *this, &NewListViewController::close);
    bar->titleLabel->setText(foundation::localized(QStringLiteral("kNewList")));
    navigationBarView = bar;

    textView->setFont(uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body));
    textView->setTextColor(uistyle::asset(QStringLiteral("textColor")));
    textView->setTintColor(uistyle::asset(QStringLiteral("textColor")));
    textView->setTextContainerInset({});
    textView->setText(QString());
    textView->setAccessibleName(foundation::localized(QStringLiteral("kListSettingsListName")));
    // shared_from_this throws unless a shared_ptr already owns the controller; the storyboard
    // factory sees to that with make_shared.
    textView->setDelegate(std::static_pointer_cast<NewListViewController>(shared_from_this()));

    createButton->setTintColor(kit::Color::whiteColor());
    createButton->setImage(uistyle::templateImage(QStringLiteral("plus")));
    createButton->setBackgroundColor(uistyle::asset(QStringLiteral("greenGrass")));
    // Half the side, 56 / 2 = 28, makes the square button a circle.
    createButton->setCornerRadius(createButtonSide / 2);
    createButton->setTitle(std::nullopt);
    createButton->setAccessibleName(foundation::localized(QStringLiteral("kNewList")));
    ScreenSkeleton::onTap(*createButton, *this, &NewListViewController::createAction);

    auto &center = foundation::NotificationCenter::defaultCenter();
    keyboardShow_ = center.addObserver(kit::NotificationNames::keyboardWillShow, [self](const foundation::Notification &n) {
        if (auto me = self())
            me->keyboardWillShow(n.userInfo);
    });
    keyboardHide_ = center.addObserver(kit::NotificationNames::keyboardWillHide, [self](const foundation::Notification &n) {
        if (auto me = self())
            me->keyboardWillHide(n.userInfo);
    });
}

void NewListViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    textView->becomeFirstResponder();
}

void NewListViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    interactor->trackScreenShown(QStringLiteral("NewListViewController"));
}

void NewListViewController::createAction()
{
    // One accepted press per attempt; a failed save gives the button back.
    if (creating_)
        return;
    const QString name = textView->text();
    // An empty name is turned down before creating_ is set, so the next press is still accepted.
    // The text is not trimmed, so spaces count as a name.
    if (name.isEmpty()) {
        textView->shake(0.5, 10);
        return;
    }
    // The flag is needed besides the disabled button, because the Return key calls createAction
    // directly. Both are set before the request goes out.
    creating_ = true;
    createButton->setEnabled(false);
    textView->resignFirstResponder();
    interactor->createList(name);
}

bool NewListViewController::shouldChangeTextIn(kit::TextView &, kit::TextRange, const QString &replacement)
{
    // A replacement of exactly one newline is the Return key: it starts the creation, and
    // returning false keeps the line break out of the name.
    if (replacement == QStringLiteral("\n")) {
        createAction();
        return false;
    }
    return true;
}

void NewListViewController::displayListCreated()
{
    // Closing waits for a later turn of the main queue, so the presenter's call can finish first,
    // and the weak pointer covers a screen that goes away in between. creating_ stays set, so no
    // second list can be made while the screen closes.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    dispatch::Queue::main().async([weak] {
        if (auto me = std::static_pointer_cast<NewListViewController>(weak.lock()))
            me->close();
    });
}

void NewListViewController::displayCreateFailed(const QString &failure)
{
    // Lifts both parts of the lock, the flag for the Return key and the button's own state. The
    // text is not touched, so the same name can be sent again.
    creating_ = false;
    if (createButton)
        createButton->setEnabled(true);
    auto alert = std::make_shared<kit::AlertController>(foundation::localized(QStringLiteral("kNewListSaveFailed")), failure);
    alert->addAction(std::make_shared<kit::AlertAction>(foundation::localized(QStringLiteral("kOK")), kit::AlertAction::Style::cancel));
    present(alert, true);
}

void NewListViewController::close()
{
    // The delegate hears of the closing twice: here, before the dismissal starts, and again from
    // its completion.
    if (auto d = delegate.lock())
        d->newListWillClose();
    // The completion captures the delegate and not the controller, so the second call does not
    // depend on the controller still being there.
    std::weak_ptr<NewListViewControllerDelegate> weakDelegate = delegate;
    dismiss(true, [weakDelegate] {
        if (auto d = weakDelegate.lock())
            d->newListDidClose();
    });
}

void NewListViewController::keyboardWillShow(const QVariantMap &userInfo)
{
    const QVariant frame = userInfo.value(kit::NotificationNames::keyboardFrameEndUserInfoKey);
    // Without a usable frame there is no height to make room for, so the button stays where it is.
    if (!frame.isValid() || !frame.canConvert<QRectF>())
        return;
    const double height = frame.toRectF().height();
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // The controller is looked up again when the animation block runs, so a screen already gone is
    // skipped.
    kit::ViewAnimation::animate(duration(userInfo), [weak, height] {
        if (auto me = std::static_pointer_cast<NewListViewController>(weak.lock()))
            me->setCreateButtonBottomConstant(height);
    });
}

void NewListViewController::keyboardWillHide(const QVariantMap &userInfo)
{
    // Hiding needs no frame, since the spacer's height at rest is 0 whatever the keyboard's was;
    // only the duration is read from the notification.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    kit::ViewAnimation::animate(duration(userInfo), [weak] {
        if (auto me = std::static_pointer_cast<NewListViewController>(weak.lock()))
            me->setCreateButtonBottomConstant(0);
    });
}
