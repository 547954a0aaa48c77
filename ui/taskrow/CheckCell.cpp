#include "ui/taskrow/CheckCell.h"

#include "platform/kit/text/TextBounds.h"
#include "platform/foundation/Strings.h"

#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/controls/HoverGestureRecognizer.h"
#include "platform/kit/text/LinkDetector.h"
#include "platform/kit/views/Nib.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/dispatch/Queue.h"
#include "platform/kit/application/NotificationNames.h"
#include "platform/kit/lists/TableView.h"
#include "store/services/NotificationNames.h"
#include "ui/accessibility/Swizzler.h"
#include "ui/taskrow/TitleLinks.h"
#include "ui/views/ListHeaderView.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextEdit>

#include <tuple>

#include <algorithm>
#include <cmath>

namespace {
const QString textColorName = QStringLiteral("textColor");

// The nib's metrics, which the fitting height repeats.
constexpr double contentLeading = 16;
constexpr double contentTrailing = 16;
constexpr double checkTop = 10;
constexpr double checkSize = 24;
constexpr double checkToContent = 10;
constexpr double contentTop = 12;
// The title's text sits this far inside its view (the text document's margin).
constexpr double titleTextMargin = 4;

kit::Color priorityTint(PriorityType priority, const kit::Color &none)
{
    switch (priority) {
    case PriorityType::low: return kit::Color::systemBlue();
    case PriorityType::medium: return kit::Color::systemOrange();
    case PriorityType::high: return kit::Color::systemRed();
    case PriorityType::none: break;
    }
    return none;
}

}  // namespace

kit::Font CheckCell::titleFont()
{
    return uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body, 15, kit::TextStyle::footnote);
}

kit::Font CheckCell::smallFont()
{
    return uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 15, kit::TextStyle::footnote, 13, kit::TextStyle::caption2);
}

namespace {

// The size the last row measured took: the first list most likely opens in the same column.
QSizeF lastRowSize;

// The strip's buttons in order: their images, the names a screen reader and the row's menu
// give them (image-only buttons), their outlets' names and what they do.
struct HoverPart {
    const char *image;
    const char *name;
    const char *outlet;
    void (CheckCell::*action)();
};
constexpr std::array<HoverPart, 6> hoverParts{{
    {"calendar-thin", "kListSettingsSortDueDate", "hoverCalendarButton", &CheckCell::calendarAction},
    {"bell-off-thin", "kNotificationsTitle", "hoverLocalNotificationButton", &CheckCell::bellAction},
    {"repeat-thin", "kRepeat", "hoverRepeatButton", &CheckCell::repeatAction},
    {"file-text-thin", "kNotes", "hoverNotesButton", &CheckCell::notesAction},
    {"flag-thin", "kPriority", "hoverFlagButton", &CheckCell::flagAction},
    {"trash-2-thin", "kDelete", "hoverDeleteButton", &CheckCell::deleteAction},
}};

void setIndicatorIdentifier(kit::View &view, const QString &base)
{
    view.setAccessibilityIdentifier(base + (view.isHidden() ? QStringLiteral(".hidden") : QStringLiteral(".visible")));
}
}  // namespace

CheckCell::CheckCell(QWidget *parent) : kit::TableViewCell(parent) {}

CheckCell::~CheckCell()
{
    // The name is made of this row's parts, which go before the widget does.
    kit::AccessibleView::setNameMaker(this, {});
    if (checkButton)
        kit::AccessibleView::setNameMaker(checkButton, {});
}

void CheckCell::awakeFromNib()
{
    kit::TableViewCell::awakeFromNib();
    setClipsToBounds(false);
    setSelectionStyle(SelectionStyle::none);
    setSeparatorInset({0, 24, 0, 0});
    checkButton->setImage(uistyle::templateImage(QStringLiteral("square-small")));
    checkButton->setImage(uistyle::templateImage(QStringLiteral("check-small")), kit::ControlStateFlag::selected);
    checkButton->setTintColor(kit::Color::tertiaryLabel());
    // The check ticks: a check box whose checked state is the task's, named for what it says.
    kit::AccessibleView::setRole(checkButton, QAccessible::CheckBox);
    checkButton->setAccessibleName(foundation::localized(QStringLiteral("kDone")));
    // Among many rows, the check says whose it is.
    kit::AccessibleView::setNameMaker(checkButton, [this] {
        const QString title = titleTextView ? titleTextView->text().simplified() : QString();
        return title.isEmpty() ? QString() : foundation::localized(QStringLiteral("kTaskDoneCheck")).arg(title);
    });
    // The row says in words what its check, its colours and its indicators show.
    kit::AccessibleView::setNameMaker(this, [this] { return spokenName(); });
    titleTextView->setText(QString());
    titleTextView->setEditable(false);
    titleTextView->setDetectsLinks(true);
    titleTextView->setUserInteractionEnabled(false);
    titleTextView->setLinkColor(uistyle::asset(textColorName));
    // What every open task's title has, so binding one changes only its text.
    titleTextView->setFont(titleFont());
    titleTextView->setTextColor(uistyle::asset(textColorName));
    contentStackView->setSpacing(4);
    if (uistyle::isTablet())
        observeNotifications();
}

AccessibleMirror CheckCell::accessibleMirror() const
{
    return {"CheckCell",
            {{"contentStackView", contentStackView},
             {"checkButton", checkButton},
             {"titleTextView", titleTextView},
             {"actionsContainerView", actionsContainerView},
             {"actionsStackView", actionsStackView_},
             {"dateLabel", dateLabel_},
             {"bulletLabel", bulletLabel_},
             {"listNameLabel", listNameLabel_},
             {"localNotificationIndicatorView", localNotificationIndicatorView_},
             {"repeatIndicatorView", repeatIndicatorView_},
             {"notesIndicatorView", notesIndicatorView_},
             {"urlButtonContainerView", urlButtonContainerView_},
             {"hoverStackView", hoverStackView},
             {"hoverGradientView", hoverGradientView},
             {"hoverCalendarButton", hoverCalendarButton},
             {"hoverLocalNotificationButton", hoverLocalNotificationButton},
             {"hoverRepeatButton", hoverRepeatButton},
             {"hoverNotesButton", hoverNotesButton},
             {"hoverFlagButton", hoverFlagButton},
             {"hoverDeleteButton", hoverDeleteButton}}};
}

void CheckCell::observeNotifications()
{
    auto &center = foundation::NotificationCenter::defaultCenter();
    QPointer<CheckCell> self(this);
    observers_.push_back(center.addObserver(NotificationName::listScrollStarted(), [self](const auto &) {
        if (self)
            self->hideHoverStrip();
    }));
    observers_.push_back(center.addObserver(kit::NotificationNames::windowDidBecomeMain, [self](const auto &) {
        if (self)
            self->isHoveringEnabled = true;
    }));
    observers_.push_back(center.addObserver(kit::NotificationNames::windowDidResignMain, [self](const auto &) {
        if (self) {
            self->isHoveringEnabled = false;
            self->hideHoverStrip();
        }
    }));
}

void CheckCell::prepareForReuse()
{
    kit::TableViewCell::prepareForReuse();
    hideHoverStrip();
    if (urlButtonContainerView_)
        urlButtonContainerView_->setHidden(true);
    clearUrlButtons();
}

void CheckCell::clearUrlButtons()
{
    if (!urlButtonContainerView_)
        return;
    for (QWidget *child : urlButtonContainerView_->subviews())
        delete child;
}

double CheckCell::fittingHeight(double width)
{
    // The content stack's height at the width the constraints leave it, with its margins; at
    // least the check button's row.
    const double stackWidth = width - contentLeading - checkSize - checkToContent - contentTrailing;
    QLayout *stack = contentStackView->layout();
    const double content = stack->hasHeightForWidth() ? stack->totalHeightForWidth(qMax(1, int(stackWidth)))
                                                      : stack->totalSizeHint().height();
    const double height = qMax(checkTop + checkSize + checkTop, contentTop + content + contentTop);
    lastRowSize = QSizeF(width, height);
    return height;
}

void CheckCell::setChecked(bool checked)
{
    checkButton->setSelected(checked);
    checkButton->setTintColor(checked ? uistyle::asset(QStringLiteral("greenGrass")) : kit::Color::tertiaryLabel());
    // The row says whether the task is done; its texts alone do not.
    kit::AccessibleView::contentChanged(this);
}

QString CheckCell::spokenName() const
{
    const auto shows = [](const kit::View *part) { return part && !part->isHidden(); };
    QStringList parts;
    if (titleTextView && !titleTextView->text().simplified().isEmpty())
        parts << titleTextView->text().simplified();
    if (shows(dateLabel_) && !dateLabel_->text().isEmpty())
        parts << foundation::localized(QStringLiteral("kTaskDue")).arg(dateLabel_->text());
    if (shows(listNameLabel_) && !listNameLabel_->text().isEmpty())
        parts << listNameLabel_->text();
    parts << foundation::localized(checkButton && checkButton->isSelected() ? QStringLiteral("kTaskIsDone") : QStringLiteral("kTaskIsNotDone"));
    if (shows(localNotificationIndicatorView_))
        parts << foundation::localized(QStringLiteral("kTaskHasReminder"));
    if (shows(repeatIndicatorView_))
        parts << foundation::localized(QStringLiteral("kTaskRepeats"));
    switch (priority_) {
    case PriorityType::low: parts << foundation::localized(QStringLiteral("kTaskPriorityLow")); break;
    case PriorityType::medium: parts << foundation::localized(QStringLiteral("kTaskPriorityMedium")); break;
    case PriorityType::high: parts << foundation::localized(QStringLiteral("kTaskPriorityHigh")); break;
    case PriorityType::none: break;
    }
    if (shows(notesIndicatorView_))
        parts << foundation::localized(QStringLiteral("kTaskHasNote"));
    return parts.join(QStringLiteral(", "));
}

void CheckCell::setPriority(PriorityType priority)
{
    checkButton->setTintColor(priorityTint(priority, kit::Color::tertiaryLabel()));
    if (priority_ == priority)
        return;
    priority_ = priority;
    kit::AccessibleView::contentChanged(this);
}

void CheckCell::setTitle(const QString &fullTitle, bool isDone)
{
    // A row shows a few lines of a title; the store and the editor keep it whole.
    const QString title = kit::TextBounds::forLayout(fullTitle, 400);
    titleTextView->setUserInteractionEnabled(false);
    // Clicks reach the title only when it has a link to open; otherwise they go to the table.
    if (!kit::LinkDetector::detect(title).empty()) {
        // A link is clicked and its text selected in the title's editor.
        titleTextView->textEdit();
        titleTextView->setUserInteractionEnabled(true);
    }
    titleTextView->setFont(titleFont());
    titleTextView->setTextColor(isDone ? kit::Color::secondaryLabel() : uistyle::asset(textColorName));
    titleTextView->setText(title);
    titleTextView->setStrikethrough(isDone);
    // The check box is centred on the title's first line.
    if (checkTopConstraint) {
        const double line = QFontMetricsF(titleTextView->font().qfont()).height();
        checkTopConstraint->setConstant(std::max(0.0, contentTop + titleTextMargin + (line - checkSize) / 2));
    }
}

void CheckCell::dimTitle()
{
    titleTextView->setTextColor(kit::Color::secondaryLabel());
    titleTextView->decorate();
}

std::vector<QUrl> CheckCell::titleLinks() const
{
    std::vector<QUrl> urls;
    for (const auto &link : titleTextView->links())
        urls.push_back(link.url);
    return urls;
}

bool CheckCell::openTitleLink(int index)
{
    const auto &links = titleTextView->links();
    if (!titleTextView->isUserInteractionEnabled() || index < 0 || index >= int(links.size()))
        return false;
    return titleTextView->clickCharacter(links[size_t(index)].start);
}

void CheckCell::makeDateLine()
{
    if (actionsStackView_)
        return;
    auto *date = new kit::Label;
    auto *bullet = new kit::Label;
    bullet->setText(QStringLiteral("\u2022"));
    auto *list = new kit::Label;
    const kit::Font small = smallFont();
    date->setFont(small);
    date->setTextColor(kit::Color::secondaryLabel());
    bullet->setTextColor(kit::Color::secondaryLabel());
    list->setFont(small);
    list->setTextColor(kit::Color::secondaryLabel());
    auto *actions = new kit::StackView({date, bullet, list});
    actions->setAlignment(kit::StackView::Alignment::center);
    actions->setSpacing(uistyle::isTablet() ? 8 : 6);
    // The date line starts where the title's text does, inside the title's text margin.
    niblayout::host(actionsContainerView, actions, 0, titleTextMargin, 0, 0, Qt::AlignLeft);
    actionsStackView_ = actions;
    dateLabel_ = date;
    bulletLabel_ = bullet;
    listNameLabel_ = list;
    // Named as the row's other parts were when it came from its nib.
    if (Swizzler::shared().isSwizzled)
        for (const auto &[part, name] : std::initializer_list<std::pair<QWidget *, const char *>>{
                 {actions, "actionsStackView"}, {date, "dateLabel"}, {bullet, "bulletLabel"}, {list, "listNameLabel"}})
            applyAccessibilityIdentifier(part, QStringLiteral("CheckCell.") + QString::fromLatin1(name));
}

kit::ImageView *CheckCell::makeIndicator(Indicator which)
{
    // In the line's order after the list's name: bell, repeat, notes.
    const std::array<QPointer<kit::ImageView> *, 3> made{&localNotificationIndicatorView_, &repeatIndicatorView_,
                                                         &notesIndicatorView_};
    QPointer<kit::ImageView> &slot = *made[size_t(which)];
    if (slot)
        return slot;
    makeDateLine();
    struct Look {
        const char *image;
        const char *outlet;
    };
    constexpr std::array<Look, 3> looks{{{"bell-small", "localNotificationIndicatorView"},
                                         {"repeat-small", "repeatIndicatorView"},
                                         {"file-text-small", "notesIndicatorView"}}};
    auto *indicator = new kit::ImageView;
    indicator->setContentMode(kit::ContentMode::scaleAspectFit);
    indicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    indicator->setHidden(true);
    const double width = which == Indicator::bell && !uistyle::isTablet() ? 12 : 14;
    kit::LayoutConstraint::activate(
        {indicator->heightAnchor().constraintEqualToConstant(14), indicator->widthAnchor().constraintEqualToConstant(width)});
    indicator->setImage(uistyle::templateImage(QString::fromLatin1(looks[size_t(which)].image)));
    indicator->setTintColor(which == Indicator::bell     ? kit::Color::systemOrange()
                            : which == Indicator::repeat ? uistyle::asset(QStringLiteral("repeatColor"))
                                                         : uistyle::asset(QStringLiteral("notesColor")));
    int at = 3;
    for (std::size_t i = 0; i < size_t(which); ++i)
        at += *made[i] ? 1 : 0;
    actionsStackView_->insertArrangedSubview(indicator, at);
    slot = indicator;
    // Named with its state, as every binding names it.
    setIndicatorIdentifier(*indicator, QStringLiteral("CheckCell.") + QString::fromLatin1(looks[size_t(which)].outlet));
    return indicator;
}

void CheckCell::makeUrlButtonContainer()
{
    if (urlButtonContainerView_)
        return;
    auto *urls = new kit::View;
    urls->setHidden(true);
    contentStackView->addArrangedSubview(urls);
    urlButtonContainerView_ = urls;
    if (Swizzler::shared().isSwizzled)
        applyAccessibilityIdentifier(urls, QStringLiteral("CheckCell.urlButtonContainerView"));
}

kit::StackView *CheckCell::actionsStackView()
{
    makeDateLine();
    return actionsStackView_;
}

kit::Label *CheckCell::dateLabel()
{
    makeDateLine();
    return dateLabel_;
}

kit::Label *CheckCell::bulletLabel()
{
    makeDateLine();
    return bulletLabel_;
}

kit::Label *CheckCell::listNameLabel()
{
    makeDateLine();
    return listNameLabel_;
}

kit::ImageView *CheckCell::localNotificationIndicatorView() { return makeIndicator(Indicator::bell); }

kit::ImageView *CheckCell::repeatIndicatorView() { return makeIndicator(Indicator::repeat); }

kit::ImageView *CheckCell::notesIndicatorView() { return makeIndicator(Indicator::notes); }

kit::View *CheckCell::urlButtonContainerView()
{
    makeUrlButtonContainer();
    return urlButtonContainerView_;
}

void CheckCell::setListName(const ListLabel &list)
{
    const auto &[name, color, shown, withBullet] = list;
    // A line not made yet shows nothing: it stays unmade while nothing on it would show.
    if (!actionsStackView_ && !shown && !withBullet)
        return;
    makeDateLine();
    listNameLabel_->setText(name ? name->toLower() : QString());
    std::optional<kit::Color> tint;
    if (color)
        tint = kit::Color::named(*color);
    listNameLabel_->setTextColor(color ? tint.value_or(kit::Color::label()) : kit::Color::secondaryLabel());
    listNameLabel_->setHidden(!shown);
    bulletLabel_->setHidden(!withBullet);
}

void CheckCell::setDate(const std::optional<QString> &date, bool isChecked, bool isExpired, bool showOverdue)
{
    if (!actionsStackView_ && !date)
        return;
    makeDateLine();
    dateLabel_->setText(date ? date->toLower() : QString());
    dateLabel_->setHidden(!date);
    dateLabel_->setTextColor(!isChecked && isExpired && showOverdue ? kit::Color::systemRed() : kit::Color::secondaryLabel());
}

void CheckCell::setRepeatIndicator(bool show)
{
    if (!repeatIndicatorView_ && !show)
        return;
    makeIndicator(Indicator::repeat);
    repeatIndicatorView_->setHidden(!show);
    setIndicatorIdentifier(*repeatIndicatorView_, QStringLiteral("CheckCell.repeatIndicatorView"));
}

void CheckCell::setNotesIndicator(bool show)
{
    if (!notesIndicatorView_ && !show)
        return;
    makeIndicator(Indicator::notes);
    notesIndicatorView_->setHidden(!show);
    setIndicatorIdentifier(*notesIndicatorView_, QStringLiteral("CheckCell.notesIndicatorView"));
}

void CheckCell::setNotificationIndicator(bool on)
{
    notificationOn_ = on;
    applyHoverState();
    if (!localNotificationIndicatorView_ && !on)
        return;
    makeIndicator(Indicator::bell);
    localNotificationIndicatorView_->setHidden(!on);
    setIndicatorIdentifier(*localNotificationIndicatorView_, QStringLiteral("CheckCell.localNotificationIndicatorView"));
}

kit::Button *CheckCell::makeUrlButton(int index, const QString &title)
{
    auto *button = new kit::Button;
    button->setBackgroundColor(kit::Color::tertiarySystemFill());
    button->titleLabel()->setFont(uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 13, kit::TextStyle::caption2));
    button->setTitleColor(uistyle::asset(textColorName));
    button->setCornerRadius(8);
    button->setContentEdgeInsets({8, 8, 8, 8});
    button->setTitle(title);
    button->setTag(index);
    QPointer<CheckCell> self(this);
    button->addTarget([self, index] {
        if (self)
            self->openUrl(index);
    });
    return button;
}

void CheckCell::layoutActions(const std::vector<CheckCellViewModel::ButtonUrl> &urls)
{
    // A row bound again without reuse would otherwise stack a second set of buttons.
    clearUrlButtons();
    buttonUrls.clear();
    for (const auto &entry : urls)
        buttonUrls.push_back(entry.url);
    if (urls.empty()) {
        if (urlButtonContainerView_)
            urlButtonContainerView_->setHidden(true);
        return;
    }
    makeUrlButtonContainer();
    urlButtonContainerView_->setHidden(false);
    auto *stack = new kit::StackView;
    stack->setSpacing(8);
    for (int i = 0; i < int(urls.size()); ++i)
        stack->addArrangedSubview(makeUrlButton(i, urls[size_t(i)].title));
    niblayout::host(urlButtonContainerView_, stack, 8, 0, 0, 0, Qt::AlignLeft);
}

void CheckCell::openUrl(int tag)
{
    if (tag < 0 || tag >= int(buttonUrls.size()))
        return;
    // Row links are opened only for the web and mail schemes.
    if (!isOpenableLink(buttonUrls[size_t(tag)]))
        return;
    kit::Application::shared().open(buttonUrls[size_t(tag)]);
}

void CheckCell::configureHoverButtons(bool isDone, bool isNotesExist)
{
    // In the strip's order: calendar, bell, repeat, notes, flag, delete.
    hoverWanted_ = {!isDone, !isDone, !isDone, !(isDone && !isNotesExist), !isDone, true};
    applyHoverState();
}

void CheckCell::setHoverTints(const std::array<kit::Color, 5> &tints)
{
    hoverTints_ = tints;
    applyHoverState();
}

std::array<kit::Button *, 6> CheckCell::hoverButtons() const
{
    return {hoverCalendarButton.data(), hoverLocalNotificationButton.data(), hoverRepeatButton.data(),
            hoverNotesButton.data(),    hoverFlagButton.data(),            hoverDeleteButton.data()};
}

void CheckCell::applyHoverState()
{
    if (!hoverStackView)
        return;
    const auto buttons = hoverButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setHidden(!hoverWanted_[i]);
    for (std::size_t i = 0; i < hoverTints_.size(); ++i)
        buttons[i]->setTintColor(hoverTints_[i]);
    hoverLocalNotificationButton->setImage(
        uistyle::templateImage(notificationOn_ ? QStringLiteral("bell-thin") : QStringLiteral("bell-off-thin")));
}

void CheckCell::makeHoverStrip()
{
    if (hoverStackView)
        return;
    kit::View *root = contentView();
    auto *gradient = new kit::View;
    gradient->setTranslatesAutoresizingMaskIntoConstraints(false);
    kit::LayoutConstraint::activate({gradient->widthAnchor().constraintEqualToConstant(32)});
    QList<QWidget *> views{gradient};
    std::array<kit::Button *, 6> buttons{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto *b = new kit::Button;
        b->setTranslatesAutoresizingMaskIntoConstraints(false);
        kit::LayoutConstraint::activate({b->widthAnchor().constraintEqualToConstant(32)});
        b->setBackgroundColor(kit::Color::systemBackground());
        b->setTintColor(kit::Color::systemGray());
        b->setImage(uistyle::templateImage(QString::fromLatin1(hoverParts[i].image)));
        b->setAccessibleName(foundation::localized(QString::fromLatin1(hoverParts[i].name)));
        // Shown only under the pointer: the Tab order must not depend on where it rests. The
        // keyboard has the same actions in the row's menu.
        b->setFocusPolicy(Qt::NoFocus);
        b->addTarget([this, action = hoverParts[i].action] { (this->*action)(); });
        buttons[i] = b;
        views << b;
    }
    auto *hover = new kit::StackView(views);
    hover->setHidden(true);
    // Named as the row's other parts were when it came from its nib.
    if (Swizzler::shared().isSwizzled) {
        applyAccessibilityIdentifier(hover, QStringLiteral("CheckCell.hoverStackView"));
        applyAccessibilityIdentifier(gradient, QStringLiteral("CheckCell.hoverGradientView"));
        for (std::size_t i = 0; i < buttons.size(); ++i)
            applyAccessibilityIdentifier(buttons[i], QStringLiteral("CheckCell.") + QString::fromLatin1(hoverParts[i].outlet));
    }
    root->addSubview(hover);
    hover->setTranslatesAutoresizingMaskIntoConstraints(false);
    kit::LayoutConstraint::activate({hover->trailingAnchor().constraint(root->trailingAnchor(), -12),
                                     hover->centerYAnchor().constraint(root->centerYAnchor()),
                                     hover->heightAnchor().constraintEqualToConstant(32)});
    hoverStackView = hover;
    hoverGradientView = gradient;
    hoverCalendarButton = buttons[0];
    hoverLocalNotificationButton = buttons[1];
    hoverRepeatButton = buttons[2];
    hoverNotesButton = buttons[3];
    hoverFlagButton = buttons[4];
    hoverDeleteButton = buttons[5];
    setupHoverGradient();
    applyHoverState();
}

void CheckCell::showHoverStrip()
{
    makeHoverStrip();
    const std::array<kit::Button *, 6> buttons = hoverButtons();
    kit::View *root = contentView();
    root->layoutIfNeeded();
    // What the strip leaves clear: the date line and the title up to its room (a longer title
    // may run on under the strip's fade).
    const int contentLeft = contentStackView->mapTo(root, QPoint()).x();
    int clear = contentLeft;
    if (actionsContainerView && !actionsContainerView->isHidden() && actionsStackView_)
        clear = std::max(clear, actionsStackView_->mapTo(root, QPoint()).x() + actionsStackView_->sizeHint().width());
    if (titleTextView && !titleTextView->text().isEmpty()) {
        const int titleLeft = titleTextView->mapTo(root, QPoint()).x();
        const int textWidth = std::min(titleTextView->width(), int(std::ceil(titleTextView->document()->idealWidth())));
        clear = std::max(clear, titleLeft + std::min(textWidth, hoverTitleRoom));
    }
    const int stripRight = root->width() - 12;
    const int side = 32;
    const int room = stripRight - clear;
    // Flag and delete show at any width, over the title if need be, behind the fade; the other
    // buttons give way from the left (calendar first) where the room is short.
    const int kept = int(hoverWanted_[4]) + int(hoverWanted_[5]);
    int fits = std::max(kept, (room - side) / side);
    for (int i = int(buttons.size()) - 1; i >= 0; --i) {
        const bool shown = hoverWanted_[size_t(i)] && fits > 0;
        if (shown)
            --fits;
        buttons[size_t(i)]->setHidden(!shown);
    }
    hoverGradientView->setHidden(false);
    hoverStackView->setHidden(false);
    if (!watchingPointer_) {
        // A leave that never arrives (the row moved or was covered under a still pointer) must not
        // leave the strip standing: the next pointer move elsewhere hides it.
        qApp->installEventFilter(this);
        watchingPointer_ = true;
    }
}

void CheckCell::hideHoverStrip()
{
    if (hoverStackView)
        hoverStackView->setHidden(true);
    if (watchingPointer_) {
        qApp->removeEventFilter(this);
        watchingPointer_ = false;
    }
}

bool CheckCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watchingPointer_ && event->type() == QEvent::MouseMove) {
        const QPoint at = mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        if (!isVisible() || !rect().contains(at))
            hideHoverStrip();
    }
    return kit::TableViewCell::eventFilter(watched, event);
}

void CheckCell::setupHoverGradient()
{
    // One gradient, replaced at every call, so rebinding never piles them up.
    if (!hoverGradientView)
        return;
    kit::Gradient gradient;
    gradient.colors = {kit::Color::systemBackground().withAlphaComponent(0), kit::Color::systemBackground()};
    gradient.locations = {0, 1};
    gradient.startPoint = {0, 1};
    gradient.endPoint = {1, 1};
    hoverGradientView->setGradient(gradient);
}

void CheckCell::removeHoverGesture()
{
    for (kit::GestureRecognizer *recognizer : kit::GestureRecognizer::recognizers(this))
        delete recognizer;
}

void CheckCell::setupHoverGesture()
{
    removeHoverGesture();
    QPointer<CheckCell> self(this);
    auto *hover = new kit::HoverGestureRecognizer([self](kit::GestureRecognizer &recognizer) {
        if (self)
            self->hovering(recognizer.state(), static_cast<kit::HoverGestureRecognizer &>(recognizer).hasMoved());
    });
    hover->addToView(this);
}

void CheckCell::hovering(kit::GestureRecognizer::State state, bool pointerMoved)
{
    if (!isHoveringEnabled)
        return;
    using State = kit::GestureRecognizer::State;
    // A window that opens under a resting pointer would build the strip of the row beneath it
    // before its first frame: a row that has none yet makes it when the pointer first moves.
    if (state == State::began && !pointerMoved && !hoverStackView)
        return;
    if (state == State::began || (state == State::changed && (!hoverStackView || hoverStackView->isHidden())))
        showHoverStrip();
    else if (state != State::changed)
        hideHoverStrip();
}

void CheckCell::traitCollectionDidChange(const kit::TraitCollection &previous)
{
    kit::TableViewCell::traitCollectionDidChange(previous);
    if (hoverGradientView)
        setupHoverGradient();
}

void CheckCell::contextMenuEvent(QContextMenuEvent *event)
{
    // The Menu key's and a right click's menu alike; a right click opens it at the pointer and
    // makes the row the one the keys act on.
    const bool byMouse = event->reason() != QContextMenuEvent::Keyboard;
    if (!offersRowActions_) {
        event->ignore();
        return;
    }
    if (byMouse)
        if (auto *table = tableView())
            if (const auto row = table->indexPath(this))
                table->focusRow(*row);
    if (!showActionsMenu(byMouse ? std::optional<QPoint>(event->pos()) : std::nullopt)) {
        event->ignore();
        return;
    }
    event->accept();
}

QMenu *CheckCell::showActionsMenu(std::optional<QPoint> at)
{
    if (!offersRowActions_)
        return nullptr;
    hideHoverStrip();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("rowActionsMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(titleTextView ? titleTextView->text() : QString());
    QPointer<CheckCell> self(this);
    // The same actions as the strip, for the same tasks (a done task: its note and delete).
    for (std::size_t i = 0; i < hoverParts.size(); ++i) {
        if (!hoverWanted_[i])
            continue;
        QAction *action = menu->addAction(foundation::localized(QString::fromLatin1(hoverParts[i].name)));
        const auto run = hoverParts[i].action;
        connect(action, &QAction::triggered, this, [self, run] {
            if (self)
                ((*self).*run)();
        });
    }
    if (menu->actions().isEmpty()) {
        delete menu;
        return nullptr;
    }
    if (!at)
        at = checkButton ? checkButton->mapTo(this, QPoint(checkButton->width(), checkButton->height())) : rect().center();
    menu->popup(mapToGlobal(*at));
    menu->setActiveAction(menu->actions().front());
    return menu;
}

void CheckCell::checkAction()
{
    // The focus stays on the ticked row, whatever the tick does to the row's controls.
    if (auto *table = tableView())
        if (const auto row = table->indexPath(this))
            table->focusRow(*row);
    if (auto owner = delegate.lock())
        owner->didTapCheck(*this);
}
void CheckCell::calendarAction()
{
    if (auto owner = delegate.lock())
        owner->didTapCalendar(*this);
}
void CheckCell::bellAction()
{
    if (auto owner = delegate.lock())
        owner->didTapBell(*this);
}
void CheckCell::repeatAction()
{
    if (auto owner = delegate.lock())
        owner->didTapRepeat(*this);
}
void CheckCell::notesAction()
{
    if (auto owner = delegate.lock())
        owner->didTapNotes(*this);
}
void CheckCell::flagAction()
{
    if (auto owner = delegate.lock())
        owner->didTapFlag(*this);
}
void CheckCell::deleteAction()
{
    if (auto owner = delegate.lock())
        owner->didTapDelete(*this);
}

void CheckCellBinding::bind(CheckCell &cell) const
{
    const CheckCellViewModel &vm = viewModel;
    cell.delegate = delegate;
    cell.setOffersRowActions(uistyle::isTablet() && showHover);
    if (uistyle::isTablet() && showHover) {
        cell.configureHoverButtons(vm.isChecked, vm.isNotesExist);
        cell.setupHoverGradient();
        cell.setupHoverGesture();
    } else {
        cell.hideHoverStrip();
        // A row reused from a screen with the strip must not bring it back on hover.
        cell.removeHoverGesture();
    }
    cell.setTitle(vm.title, vm.isChecked);
    cell.setListName(
        {.name = vm.listName, .color = vm.listColor, .shown = vm.showListName, .withBullet = vm.showListName && vm.date});
    cell.setDate(vm.date, vm.isChecked, vm.isExpired, vm.showOverdue);
    cell.setRepeatIndicator(vm.showRepeat);
    cell.setChecked(vm.isChecked);
    cell.setNotesIndicator(vm.isNotesExist);
    cell.setNotificationIndicator(vm.isLocalNotificationOn);
    cell.layoutActions(vm.buttonUrls);
    cell.setPriority(vm.priority);
    const kit::Color gray = kit::Color::systemGray();
    cell.setHoverTints({vm.date ? uistyle::asset(QStringLiteral("calendarColor")) : gray,
                        vm.isLocalNotificationOn ? kit::Color::systemOrange() : gray,
                        vm.showRepeat ? uistyle::asset(QStringLiteral("repeatColor")) : gray,
                        vm.isNotesExist ? uistyle::asset(QStringLiteral("notesColor")) : gray,
                        priorityTint(vm.priority, gray)});
}

void CheckCell::readyAsShown()
{
    // As a row that was on screen once: polished, laid out and drawn at the rows' width in the
    // shape of the commonest row (an open task of one line, nothing below it), so that its first
    // showing has no more to do than a reused row's.
    const double rowWidth = lastRowSize.isEmpty() ? width() : lastRowSize.width();
    // Most lists show a date or a list's name under the title: the line is made now, at idle,
    // rather than when the first list opened binds the row.
    makeDateLine();
    setTitle(QString(), false);
    setDate(std::nullopt, false, false, false);
    setListName({});
    invalidateLayoutCaches();
    resize(int(rowWidth), int(std::ceil(fittingHeight(rowWidth))));
    ensurePolished();
    layoutIfNeeded();
    QImage canvas(size(), QImage::Format_ARGB32_Premultiplied);
    render(&canvas);
}

void CheckCell::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("CheckCell"), [] {
        auto *cell = new CheckCell;
        cell->resize(560, 64);
        kit::View *root = cell->contentView();
        auto *check = new kit::Button;
        check->setTranslatesAutoresizingMaskIntoConstraints(false);
        auto *title = new TitleTextView;
        // The date line's box, empty until a task shows something on it (makeDateLine); the
        // box of link buttons comes after it when first wanted.
        auto *actionsContainer = new kit::View;
        niblayout::box(actionsContainer, 0, titleTextMargin, 0, 0);
        auto *content = new kit::StackView({title, actionsContainer});
        content->setAxis(kit::StackView::Axis::vertical);
        root->addSubview(check);
        root->addSubview(content);
        cell->checkTopConstraint = check->topAnchor().constraint(root->topAnchor(), checkTop);
        content->setTranslatesAutoresizingMaskIntoConstraints(false);
        kit::LayoutConstraint::activate({
            check->leadingAnchor().constraint(root->leadingAnchor(), contentLeading),
            cell->checkTopConstraint,
            check->widthAnchor().constraintEqualToConstant(checkSize),
            check->heightAnchor().constraintEqualToConstant(checkSize),
            content->leadingAnchor().constraint(check->trailingAnchor(), checkToContent),
            content->trailingAnchor().constraint(root->trailingAnchor(), -contentTrailing),
            content->topAnchor().constraint(root->topAnchor(), contentTop),
            content->bottomAnchor().constraint(root->bottomAnchor(), -contentTop),
        });
        // The strip of row actions is made when first wanted (makeHoverStrip).
        cell->contentStackView = content;
        cell->checkButton = check;
        cell->titleTextView = title;
        cell->actionsContainerView = actionsContainer;
        check->addTarget([cell] { cell->checkAction(); });
        return cell;
    });
}
