#include "platform/kit/controls/SearchBar.h"

#include "platform/foundation/Strings.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/text/TextField.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <utility>

namespace kit {
namespace {

// The magnifier drawn as a ring and a handle, in the secondary label colour.
class MagnifierGlyph : public View {
protected:
    void drawContent(QPainter &p) override
    {
        const QRectF r = bounds();
        const double d = std::min(r.width(), r.height());
        QPen pen(resolvedColor(Color::secondaryLabel()), std::max(1.5, d / 10));
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        const QRectF ring(r.left() + d * 0.1, r.top() + d * 0.1, d * 0.6, d * 0.6);
        p.drawEllipse(ring);
        p.drawLine(QPointF(ring.right() - d * 0.08, ring.bottom() - d * 0.08), QPointF(r.left() + d * 0.9, r.top() + d * 0.9));
    }
};

}  // namespace

// Hands the field's callbacks on to the search bar's delegate.
class SearchBar::Bridge : public TextFieldDelegate {
public:
    explicit Bridge(SearchBar *bar) : bar_(bar) {}
    bool textFieldShouldBeginEditing(TextField &) override
    {
        auto d = bar_->delegate();
        return !d || d->searchBarShouldBeginEditing(*bar_);
    }
    void textFieldDidBeginEditing(TextField &) override
    {
        if (!bar_->focusByUser_ && bar_->text().isEmpty()) {
            bar_->beginPending_ = true;
            return;
        }
        if (auto d = bar_->delegate())
            d->searchBarTextDidBeginEditing(*bar_);
    }
    void textFieldDidEndEditing(TextField &) override
    {
        // A beginning the delegate never heard of ends unheard too.
        if (std::exchange(bar_->beginPending_, false))
            return;
        if (auto d = bar_->delegate())
            d->searchBarTextDidEndEditing(*bar_);
    }
    bool textFieldShouldReturn(TextField &) override
    {
        if (auto d = bar_->delegate())
            d->searchBarSearchButtonClicked(*bar_);
        return false;
    }
    bool shouldChangeCharactersIn(TextField &, TextRange range, const QString &replacement) override
    {
        auto d = bar_->delegate();
        return !d || d->shouldChangeTextIn(*bar_, range, replacement);
    }

private:
    SearchBar *bar_;
};

SearchBar::SearchBar(QWidget *parent)
    : View(parent)
{
    bridge_ = std::make_shared<Bridge>(this);
    // The text field is the whole rounded field, so restyling it restyles what the user sees;
    // the glyph sits over its leading margin and lets clicks through to it.
    field_ = new TextField;
    field_->setAccessibilityIdentifier(QStringLiteral("searchTextField"));
    field_->setBackgroundColor(Color::tertiarySystemFill());
    field_->setCornerRadius(10);
    field_->lineEdit()->setTextMargins(32, 0, 8, 0);
    field_->setDelegate(bridge_);
    addSubview(field_);
    magnifier_ = new MagnifierGlyph;
    magnifier_->setAttribute(Qt::WA_TransparentForMouseEvents);
    addSubview(magnifier_);
    field_->addTarget(
        [this] {
            beginPendingEditing();
            if (auto d = delegate())
                d->textDidChange(*this, field_->text());
        },
        ControlEvent::editingChanged);
    cancel_ = new Button;
    cancel_->setAccessibilityIdentifier(QStringLiteral("searchCancelButton"));
    cancel_->setTitle(foundation::localized(QStringLiteral("kCancel")));
    cancel_->addTarget([this] {
        if (auto d = delegate())
            d->searchBarCancelButtonClicked(*this);
    });
    cancel_->setHidden(true);
    addSubview(cancel_);
    field_->lineEdit()->installEventFilter(this);
}

SearchBar::~SearchBar()
{
    field_->lineEdit()->removeEventFilter(this);
    field_->setDelegate({});
}

void SearchBar::beginPendingEditing()
{
    if (!beginPending_)
        return;
    beginPending_ = false;
    if (auto d = delegate())
        d->searchBarTextDidBeginEditing(*this);
}

bool SearchBar::eventFilter(QObject *watched, QEvent *event)
{
    // Seen before the field's own filter, which begins editing on the same focus.
    if (watched == field_->lineEdit() && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        focusByUser_ = focusRequested_ || reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
                       || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
        focusRequested_ = false;
    } else if (watched == field_->lineEdit() && event->type() == QEvent::MouseButtonPress) {
        beginPendingEditing();
    }
    if (watched != field_->lineEdit() || event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape
        || !showsCancel_)
        return View::eventFilter(watched, event);
    // What a click on Cancel does. The field may give the keyboard up on the way; it then goes
    // to the nearest control around the bar (the list the bar sits in), not to nothing.
    if (auto d = delegate())
        d->searchBarCancelButtonClicked(*this);
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !focus->isVisible() || focus == field_->lineEdit()) {
        for (QWidget *p = parentWidget(); p; p = p->parentWidget()) {
            if ((p->focusPolicy() & Qt::TabFocus) && p->isVisible() && p->isEnabled()) {
                p->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    return true;
}

QString SearchBar::text() const
{
    return field_->text();
}

void SearchBar::setText(const QString &text)
{
    field_->setText(text);
}

QString SearchBar::placeholder() const
{
    return field_->placeholder();
}

void SearchBar::setPlaceholder(const QString &placeholder)
{
    field_->setPlaceholder(placeholder);
}

void SearchBar::setShowsCancelButton(bool shows, bool)
{
    showsCancel_ = shows;
    cancel_->setHidden(!shows);
    setNeedsLayout();
    layoutIfNeeded();
}

void SearchBar::setCancelButtonTitle(const QString &title)
{
    cancel_->setTitle(title);
    setNeedsLayout();
}

bool SearchBar::isFirstResponder() const
{
    return field_->isFirstResponder();
}

bool SearchBar::becomeFirstResponder()
{
    focusByUser_ = true;
    focusRequested_ = true;
    const bool became = field_->becomeFirstResponder();
    // Still waiting for the field to show: its first focus is the one asked for.
    focusRequested_ = became && !field_->lineEdit()->hasFocus();
    return became;
}

bool SearchBar::resignFirstResponder()
{
    return field_->resignFirstResponder();
}

void SearchBar::layoutSubviews()
{
    const QRectF r = bounds();
    const double cancelWidth = showsCancel_ ? std::max(60.0, double(cancel_->sizeHint().width()) + 8) : 0;
    const QRectF fieldArea(8, std::max(0.0, (r.height() - 36) / 2), std::max(0.0, r.width() - 16 - cancelWidth), std::min(36.0, r.height()));
    magnifier_->setFrame(QRectF(fieldArea.left() + 8, fieldArea.top() + (fieldArea.height() - 18) / 2, 18, 18));
    field_->setFrame(fieldArea);
    if (showsCancel_)
        cancel_->setFrame(QRectF(r.width() - cancelWidth - 4, fieldArea.top(), cancelWidth, fieldArea.height()));
    View::layoutSubviews();
}

}  // namespace kit
