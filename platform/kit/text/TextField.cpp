#include "platform/kit/text/TextField.h"

#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/text/FirstResponder.h"
#include "platform/kit/views/FocusMark.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPalette>
#include <QValidator>

namespace kit {

// Every user edit of the line passes through validate() with the whole new text: the
// change is the part that differs from the text before.
class TextField::Validator : public QValidator {
public:
    explicit Validator(TextField *owner) : QValidator(owner), owner_(owner) {}
    State validate(QString &input, int &pos) const override
    {
        if (owner_->settingText_)
            return Acceptable;
        const QString &before = owner_->acceptedText_;
        if (input == before)
            return Acceptable;
        return owner_->allowChange(before, input, pos) ? Acceptable : Invalid;
    }

private:
    TextField *owner_;
};

TextField::TextField(QWidget *parent)
    : Control(parent), edit_(new QLineEdit(this))
{
    View::markAsInternalPart(edit_);
    edit_->setFrame(false);
    edit_->installEventFilter(this);
    FocusMark::attach(edit_, this);
    validator_ = new Validator(this);
    edit_->setValidator(validator_);
    edit_->show();
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString &text) { acceptedText_ = text; });
    connect(edit_, &QLineEdit::textEdited, this, [this] { sendActions(ControlEvent::editingChanged); });
    connect(edit_, &QLineEdit::returnPressed, this, [this] { typeReturn(); });
    applyLook();
}

TextField::~TextField()
{
    edit_->removeEventFilter(this);
}

QString TextField::text() const
{
    return edit_->text();
}

void TextField::setText(const QString &text)
{
    settingText_ = true;
    edit_->setText(text);
    settingText_ = false;
}

QString TextField::placeholder() const
{
    return edit_->placeholderText();
}

void TextField::setPlaceholder(const QString &placeholder)
{
    edit_->setPlaceholderText(placeholder);
    AccessibleView::nameInnerPart(this, edit_);
    AccessibleView::contentChanged(this);
}

void TextField::setFont(const Font &font)
{
    font_ = font;
    applyLook();
}

void TextField::setTextColor(const Color &color)
{
    textColor_ = color;
    applyLook();
}

void TextField::setTextAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::center: edit_->setAlignment(Qt::AlignCenter); break;
    case TextAlignment::right: edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    default: edit_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    }
}

void TextField::applyLook()
{
    edit_->setFont(font_.qfont());
    QPalette p = edit_->palette();
    const UserInterfaceStyle style = traitCollection().userInterfaceStyle;
    p.setColor(QPalette::Text, textColor_.resolved(style));
    p.setColor(QPalette::PlaceholderText, Color::tertiaryLabel().resolved(style));
    p.setColor(QPalette::Base, QColor(0, 0, 0, 0));
    edit_->setPalette(p);
}

void TextField::traitCollectionDidChange(const TraitCollection &previous)
{
    Control::traitCollectionDidChange(previous);
    applyLook();
}

void TextField::stateDidChange()
{
    edit_->setEnabled(isEnabled());
    Control::stateDidChange();
}

void TextField::layoutSubviews()
{
    edit_->setGeometry(rect());
    // The line that takes the keyboard is what a screen reader meets: it carries the field's name.
    AccessibleView::nameInnerPart(this, edit_);
    Control::layoutSubviews();
}

QSize TextField::sizeHint() const
{
    return edit_->sizeHint();
}

bool TextField::allowChange(const QString &before, const QString &after, int cursor)
{
    auto d = delegate_.lock();
    if (!d)
        return true;
    int prefix = 0;
    const int shorter = int(std::min(before.size(), after.size()));
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    prefix = std::min(prefix, std::max(0, cursor));
    int suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const TextRange range{prefix, int(before.size()) - prefix - suffix};
    const QString replacement = after.mid(prefix, after.size() - prefix - suffix);
    return d->shouldChangeCharactersIn(*this, range, replacement);
}

bool TextField::becomeFirstResponder()
{
    if (!isEnabled())
        return false;
    if (!editing_) {
        if (auto d = delegate_.lock(); d && !d->textFieldShouldBeginEditing(*this))
            return false;
    }
    FirstResponder::request(edit_);
    beginEditing();
    return true;
}

bool TextField::isFirstResponder() const
{
    return FirstResponder::holds(edit_);
}

bool TextField::resignFirstResponder()
{
    FirstResponder::cancelRequest(edit_);
    endEditing();
    if (edit_->hasFocus() || FirstResponder::holds(edit_))
        edit_->clearFocus();
    return true;
}

void TextField::beginEditing()
{
    if (editing_)
        return;
    editing_ = true;
    if (auto d = delegate_.lock())
        d->textFieldDidBeginEditing(*this);
    sendActions(ControlEvent::editingDidBegin);
}

void TextField::endEditing()
{
    if (!editing_)
        return;
    editing_ = false;
    if (auto d = delegate_.lock())
        d->textFieldDidEndEditing(*this);
    sendActions(ControlEvent::editingDidEnd);
}

bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit_) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::Show)
            AccessibleView::nameInnerPart(this, edit_);
        if (event->type() == QEvent::FocusIn && !editing_) {
            if (auto d = delegate_.lock(); d && !d->textFieldShouldBeginEditing(*this)) {
                edit_->clearFocus();
                return true;
            }
            beginEditing();
        } else if (event->type() == QEvent::FocusOut && !FirstResponder::keepsEditing(static_cast<QFocusEvent *>(event))) {
            endEditing();
        }
    }
    return Control::eventFilter(watched, event);
}

bool TextField::typeText(const QString &text)
{
    const QString before = edit_->text();
    edit_->insert(text);  // goes through the validator, and reports, as typing does
    return edit_->text() != before || (text.isEmpty() && !edit_->hasSelectedText());
}

void TextField::typeReturn()
{
    auto d = delegate_.lock();
    if (d && !d->textFieldShouldReturn(*this))
        return;
    sendActions(ControlEvent::editingDidEndOnExit);
    sendActions(ControlEvent::primaryActionTriggered);
}

void TextField::setCursorPosition(int position)
{
    edit_->setCursorPosition(position);
}

void TextField::selectAll()
{
    edit_->selectAll();
}

}  // namespace kit
