/*
 * Builds a popover with one button for each activity that the given texts and URLs allow, and
 * carries out the one clicked. The constructor filters the items first, because the popover's
 * height is worked out from the activities they yield. A click goes through performActivity, which
 * records the outcome and dismisses; the completion handler hears of it later, from
 * viewDidDisappear.
 */
#include "platform/kit/presentation/ActivityViewController.h"

#include "platform/kit/application/Application.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/views/Color.h"
#include "platform/kit/presentation/PopoverPresentationController.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/views/View.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kit {

const QString ActivityViewController::copyToPasteboard = QStringLiteral("copyToPasteboard");
const QString ActivityViewController::mail = QStringLiteral("mail");
const QString ActivityViewController::openInBrowser = QStringLiteral("openInBrowser");

namespace {
QString titleFor(const QString &type)
{
    if (type == ActivityViewController::copyToPasteboard)
        return QStringLiteral("Copy");
    if (type == ActivityViewController::mail)
        return QStringLiteral("Email");
    return QStringLiteral("Open in Browser");
}
}  // namespace

ActivityViewController::ActivityViewController(QVariantList activityItems)
{
    for (const QVariant &item : activityItems) {
        // The stored type is compared exactly, so a number or byte array is dropped even though
        // QVariant could convert it to a string.
        if (item.metaType().id() == QMetaType::QString || item.metaType().id() == QMetaType::QUrl)
            items_.append(item);
    }
    setModalPresentationStyle(ModalPresentationStyle::popover);
    auto popover = std::make_shared<PopoverPresentationController>(nullptr, nullptr);
    // Each button gets 44, and 16 covers the insets of 8 above and below. A text alone offers two
    // activities, so 2 * 44 + 16 = 104; a web link adds a third and makes it 148.
    popover->setPreferredContentSize(QSizeF(260, 44.0 * double(activityTypes().size()) + 16));
    setPresentationController(popover);
}

std::shared_ptr<PopoverPresentationController> ActivityViewController::popoverPresentationController()
{
    return std::dynamic_pointer_cast<PopoverPresentationController>(presentationController());
}

QString ActivityViewController::itemsText() const
{
    QStringList parts;
    for (const QVariant &item : items_)
        parts << (item.metaType().id() == QMetaType::QUrl ? item.toUrl().toString() : item.toString());
    return parts.join(QLatin1Char('\n'));
}

std::vector<QUrl> ActivityViewController::webLinks() const
{
    std::vector<QUrl> links;
    for (const QVariant &item : items_) {
        if (item.metaType().id() != QMetaType::QUrl)
            continue;
        const QUrl url = item.toUrl();
        // Only web pages go to the browser; other schemes could start anything.
        if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
            links.push_back(url);
    }
    return links;
}

QStringList ActivityViewController::activityTypes() const
{
    QStringList types;
    if (items_.isEmpty())
        return types;
    types << copyToPasteboard << mail;
    if (!webLinks().empty())
        types << openInBrowser;
    return types;
}

void ActivityViewController::loadView()
{
    auto *v = new View;
    v->setBackgroundColor(Color::secondarySystemBackground());
    v->setAccessibilityIdentifier(QStringLiteral("activitySheet"));
    auto *stack = new StackView;
    stack->setAxis(StackView::Axis::vertical);
    // The view's buttons hold these closures, so a strong pointer here could keep the controller
    // alive through its own view.
    std::weak_ptr<ViewController> weak = weak_from_this();
    for (const QString &type : activityTypes()) {
        auto *b = new Button;
        b->setTitle(titleFor(type));
        b->setAccessibilityIdentifier(type);
        b->addTarget([weak, type] {
            if (auto self = std::static_pointer_cast<ActivityViewController>(weak.lock()))
                self->performActivity(type);
        });
        stack->addArrangedSubview(b);
    }
    v->addSubviewBindedToAnchors(stack, EdgeInsets{8, 8, 8, 8});
    setView(v);
}

void ActivityViewController::performActivity(const QString &type)
{
    // The first valid choice wins: another click while the sheet is closing does nothing, nor does
    // an activity these items don't offer.
    if (chosen_ || !activityTypes().contains(type))
        return;
    chosen_ = true;
    bool done = true;
    if (type == copyToPasteboard) {
        if (auto *clipboard = QGuiApplication::clipboard())
            clipboard->setText(itemsText());
        else
            done = false;
    } else if (type == mail) {
        // The text is percent-encoded first, so that an ampersand, a hash or a line break in an
        // item stays inside the body instead of ending it.
        QUrl url(QStringLiteral("mailto:"));
        url.setQuery(QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(itemsText())),
                     QUrl::StrictMode);
        Application::shared().open(url);
    } else {
        for (const QUrl &link : webLinks())
            Application::shared().open(link);
    }
    // Stored before the dismissal starts, since viewDidDisappear passes both on.
    chosenType_ = type;
    chosenCompleted_ = done;
    dismiss(true);
}

void ActivityViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    // A second disappearance must not report again. When the sheet was closed without a choice,
    // the handler gets an empty type and false.
    if (reported_)
        return;
    reported_ = true;
    if (completion_)
        completion_(chosenType_, chosenCompleted_);
}

}  // namespace kit
