/*
 * Shows reminders as frames stacked in an on-screen window and keeps the unanswered ones in a
 * file. present, withdraw and answer change entries_, then call remember to rewrite the file from
 * that list and place to lay the frames out again. host picks the window and installs the event
 * filter, through which resizes and a change of light or dark reach place and restyle. An entry
 * made while no window is on screen has no frame, but it is written to the file like the others,
 * and takeUnanswered hands it back.
 */
#include "app/ReminderBanner.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/text/TextBounds.h"
#include "platform/kit/presentation/Window.h"
#include "platform/kit/views/Color.h"
#include "ui/views/UiStyle.h"
#include "platform/usernotifications/NotificationResponse.h"
#include "platform/usernotifications/UserNotificationCenter.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kMargin = 12;
// Caps the width on wide windows: a window 1000 wide gives a banner of 560 at x 220, one 400 wide
// gives 376 at x 12.
constexpr int kWidest = 560;
// Kept free at the foot of the window, where the task screens show their undo banner.
constexpr int kUndoBannerStrip = 16 + 48 + kMargin;
}  // namespace

// The window owns the frame and may delete it first, hence the QPointer. buttons is a plain
// pointer into the frame's layout, so it may be read only while frame is not null.
struct ReminderBanner::Entry {
    usernotifications::NotificationRequest request;
    Answer answer;
    QPointer<QFrame> frame;
    QBoxLayout *buttons = nullptr;
};

ReminderBanner::ReminderBanner(const QString &unansweredFile, QObject *parent)
    : QObject(parent), file_(unansweredFile)
{
}

// The frames are children of the window, not of this object, so they are deleted by hand; deleting
// a null pointer does nothing. The file is left as it is, which is how unanswered reminders
// outlive the program.
ReminderBanner::~ReminderBanner()
{
    for (const auto &entry : entries_)
        delete entry->frame.data();
}

QString ReminderBanner::defaultFile()
{
    return QFileInfo(usernotifications::UserNotificationCenter::defaultStorageFile()).absolutePath()
           + QStringLiteral("/UnansweredReminders.json");
}

QList<usernotifications::NotificationRequest> ReminderBanner::takeUnanswered()
{
    // Read first, then emptied: once the save succeeds, a second call returns nothing. A damaged
    // file is overwritten as well, even when no request could be read from it.
    const usernotifications::PendingRequestStore::State state = file_.load();
    if (!state.pending.isEmpty() || file_.isDamaged())
        file_.save({});
    return state.pending;
}

QWidget *ReminderBanner::host()
{
    // The chosen window is kept while it stays on screen. Otherwise the first on-screen window
    // takes over and the event filter moves with it; with none, host_ is null and so is the
    // result.
    if (host_ && kit::Window::isOnScreen(host_))
        return host_;
    if (host_)
        host_->removeEventFilter(this);
    host_ = nullptr;
    for (const auto &window : kit::Window::allWindows()) {
        if (window->isOnScreen()) {
            host_ = window.get();
            host_->installEventFilter(this);
            break;
        }
    }
    return host_;
}

void ReminderBanner::present(const usernotifications::NotificationRequest &request,
                             const QList<usernotifications::NotificationAction> &actions, Answer answer)
{
    // A request with the same identifier replaces the earlier banner, so an identifier has at most
    // one entry. The replaced entry's Answer is dropped without being called.
    remove(request.identifier);
    auto entry = std::make_unique<Entry>();
    entry->request = request;
    entry->answer = std::move(answer);
    const QString identifier = request.identifier;

    if (QWidget *window = host()) {
        auto *frame = new QFrame(window);
        frame->setObjectName(objectNamePrefix() + identifier);
        frame->setAttribute(Qt::WA_StyledBackground);
        frame->setAccessibleName(foundation::localized(QStringLiteral("kReminderBanner")));
        auto *column = new QVBoxLayout(frame);
        auto *title = new QLabel(frame);
        title->setObjectName(QStringLiteral("title"));
        title->setTextFormat(Qt::PlainText);  // the user's text, never markup
        title->setWordWrap(true);
        title->setText(kit::TextBounds::forLayout(request.content.title, 200));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        column->addWidget(title);
        if (!request.content.body.isEmpty()) {
            auto *body = new QLabel(frame);
            body->setObjectName(QStringLiteral("body"));
            body->setTextFormat(Qt::PlainText);
            body->setWordWrap(true);
            body->setText(kit::TextBounds::forLayout(request.content.body, 200));
            column->addWidget(body);
        }
        auto *buttons = new QHBoxLayout;
        const QPointer<ReminderBanner> self(this);
        auto addButton = [&](const QString &actionIdentifier, const QString &text) {
            auto *button = new QPushButton(text, frame);
            button->setObjectName(actionIdentifier);
            button->setAccessibleName(text);
            // The click carries identifiers, not a pointer to the entry, so one that comes after
            // the entry is gone finds nothing in answer. They are captured by value because the
            // click comes long after present has returned.
            connect(button, &QPushButton::clicked, this, [self, identifier, actionIdentifier] {
                if (self)
                    self->answer(identifier, actionIdentifier);
            });
            buttons->addWidget(button);
        };
        for (const auto &action : actions)
            addButton(action.identifier, action.title);
        buttons->addStretch(1);
        // Closing goes the same way as an action: the Answer receives the dismiss identifier, so
        // the caller learns of it too.
        addButton(usernotifications::NotificationResponse::dismissActionIdentifier(),
                  foundation::localized(QStringLiteral("kReminderBannerClose")));
        column->addLayout(buttons);
        entry->frame = frame;
        entry->buttons = buttons;
        // Makes restyle run again though the window's style has not changed; otherwise it would
        // return early and the new frame would stay without colours.
        styledFor_ = kit::UserInterfaceStyle::unspecified;
        frame->show();
        frame->raise();
    } else {
        foundation::print(QStringLiteral("Reminder \"%1\" waits for the window to show it")
                              .arg(kit::TextBounds::forLayout(request.content.title, 80)));
    }
    entries_.push_back(std::move(entry));
    remember();
    place();
}

// Takes the banner away without calling its Answer. An unknown identifier changes no entry.
void ReminderBanner::withdraw(const QString &requestIdentifier)
{
    remove(requestIdentifier);
    remember();
    place();
}

void ReminderBanner::answer(const QString &requestIdentifier, const QString &actionIdentifier)
{
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const auto &e) { return e->request.identifier == requestIdentifier; });
    if (it == entries_.end())
        return;
    // Moved out first, because remove destroys the entry that holds it.
    Answer answer = std::move((*it)->answer);
    remove(requestIdentifier);
    // Forgotten before the answer runs: a crash while answering cannot show it again.
    remember();
    place();
    // Runs last, when list, file and layout agree, so an Answer may itself present or withdraw a
    // banner.
    if (answer)
        answer(actionIdentifier);
}

void ReminderBanner::remove(const QString &requestIdentifier)
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        if ((*it)->request.identifier == requestIdentifier) {
            if (QFrame *frame = (*it)->frame) {
                frame->hide();
                // The call may come from the clicked signal of a button inside this frame, so the
                // frame is hidden now and deleted only when control is back in the event loop.
                frame->deleteLater();
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Rewrites the whole file from entries_, with or without a frame. Only the requests are kept:
// actions and Answer have to be given to present again after a restart.
void ReminderBanner::remember()
{
    usernotifications::PendingRequestStore::State state;
    for (const auto &entry : entries_)
        state.pending.append(entry->request);
    if (!file_.save(state))
        foundation::print(QStringLiteral("The reminders shown in the window could not be noted in ") + file_.filePath());
}

std::vector<QFrame *> ReminderBanner::showing() const
{
    std::vector<QFrame *> frames;
    for (const auto &entry : entries_)
        if (entry->frame)
            frames.push_back(entry->frame);
    return frames;
}

namespace {
QString css(const QColor &c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}
}  // namespace

void ReminderBanner::restyle()
{
    // Only a kit::View can tell its light or dark; in another kind of window the frames keep their
    // plain look.
    const auto *window = qobject_cast<kit::View *>(host_.data());
    if (!window)
        return;
    const kit::UserInterfaceStyle style = window->traitCollection().userInterfaceStyle;
    // place calls this on every resize and layout request, so the sheet is built only when the
    // style differs from the last one applied.
    if (style == styledFor_)
        return;
    styledFor_ = style;
    const auto color = [window](const kit::Color &c) { return css(window->resolvedColor(c)); };
    const QString sheet = QStringLiteral(
                              "QFrame[reminderBanner=\"true\"] { background-color: %1; border: 1px solid %2; border-radius: 12px; }"
                              "QLabel { color: %3; background: transparent; border: none; }"
                              "QLabel#body { color: %4; }"
                              "QPushButton { color: %3; background-color: %5; border: none; border-radius: 8px; padding: 6px 12px; }"
                              "QPushButton:hover { background-color: %6; }"
                              "QPushButton:focus { border: 2px solid %7; }")
                              .arg(color(kit::Color::secondarySystemBackground()), color(kit::Color::separator()),
                                   color(kit::Color::label()), color(kit::Color::secondaryLabel()),
                                   color(kit::Color::tertiarySystemFill()), color(kit::Color::secondarySystemFill()),
                                   color(kit::Color::systemBlue()));
    const QFont font = uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 15, kit::TextStyle::footnote).qfont();
    for (const auto &entry : entries_) {
        QFrame *frame = entry->frame;
        if (!frame)
            continue;
        // Set before the sheet, whose first rule selects by it. QLabel derives from QFrame, so a
        // plain QFrame rule would put the border and background on the labels too.
        frame->setProperty("reminderBanner", true);
        frame->setFont(font);
        frame->setStyleSheet(sheet);
        // The title has a font of its own from present, so it gets the new one here with bold put
        // back.
        if (auto *title = frame->findChild<QLabel *>(QStringLiteral("title"))) {
            QFont bold = font;
            bold.setBold(true);
            title->setFont(bold);
        }
    }
}

void ReminderBanner::place()
{
    QWidget *window = host_;
    if (!window)
        return;
    // Before any measuring, as font and padding change the sizes read below.
    restyle();
    const int width = std::min(kWidest, window->width() - 2 * kMargin);
    // At the foot of the window, above the undo banner's strip: the screens' headers (title,
    // buttons) stay in view. Newest at the bottom, the older ones stacked above it.
    int bottom = window->height() - kUndoBannerStrip;
    // Newest first, going upwards. In a window 600 high bottom starts at 524: a banner 100 high
    // stands at y 424, and after a gap of 6 the next older one ends at 418.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        QFrame *frame = (*it)->frame;
        if (!frame)
            continue;
        // The buttons stand in a row when their whole labels fit in it, else one under another.
        if (QBoxLayout *buttons = (*it)->buttons) {
            // The row's width can be read only while the layout is a row; a column left from an
            // earlier pass would give a narrower hint and seem to fit.
            buttons->setDirection(QBoxLayout::LeftToRight);
            const QMargins m = frame->layout()->contentsMargins();
            const bool fits = buttons->sizeHint().width() <= width - m.left() - m.right() - 2 * frame->frameWidth();
            buttons->setDirection(fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
            // Applies the new direction at once, since the height is read next.
            frame->layout()->activate();
        }
        // Wrapped labels grow taller as the banner gets narrower, so the height is asked for this
        // width.
        const int height = frame->hasHeightForWidth() ? frame->heightForWidth(width) : frame->sizeHint().height();
        bottom -= height;
        // When the stack is taller than the window, the oldest banners stop at y 12 and overlap
        // there. The oldest is raised last and lies on top.
        frame->setGeometry((window->width() - width) / 2, std::max(kMargin, bottom), width, height);
        frame->raise();
        bottom -= kMargin / 2;
    }
}

bool ReminderBanner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        place();
    // The window is drawn again when its light or dark changes: the banners follow, after the paint.
    // Asked of the window itself, not its paint: the views covering it are drawn without it.
    if (watched == host_ && (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint) && !entries_.empty()) {
        const auto *window = qobject_cast<kit::View *>(host_.data());
        // Queued, so that geometry and style sheets do not change inside the paint. Once place has
        // restyled, styledFor_ matches and further paints queue nothing.
        if (window && window->traitCollection().userInterfaceStyle != styledFor_)
            QMetaObject::invokeMethod(this, [this] { place(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
