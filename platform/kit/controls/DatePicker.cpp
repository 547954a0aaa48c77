#include "platform/kit/controls/DatePicker.h"

#include "platform/dispatch/Clock.h"
#include "platform/kit/controls/DatePickerCalendar.h"
#include "platform/kit/text/Font.h"

#include <QAccessible>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QPalette>

#include <algorithm>

namespace kit {

// The field, knowing whether the change it reports comes from a digit being typed. It is one
// stop for Tab, as a date editor is elsewhere: Tab leaves it from any part, Left and Right go
// from part to part, Up and Down change the part.
class DatePicker::Editor : public QDateTimeEdit {
public:
    using QDateTimeEdit::QDateTimeEdit;
    bool isTyping() const { return typing_; }

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && !(event->modifiers() & ~Qt::KeypadModifier)
            && sectionCount() > 0) {
            const int step = (event->key() == Qt::Key_Right) != isRightToLeft() ? 1 : -1;
            const int to = std::clamp(currentSectionIndex() + step, 0, sectionCount() - 1);
            setCurrentSectionIndex(to);
            setSelectedSection(sectionAt(to));
            event->accept();
            return;
        }
        const QString text = event->text();
        typing_ = !text.isEmpty() && text.front().isDigit();
        QDateTimeEdit::keyPressEvent(event);
        typing_ = false;
    }

private:
    bool typing_ = false;
};

DatePicker::DatePicker(QWidget *parent)
    : Control(parent), edit_(new Editor(this))
{
    View::markAsInternalPart(edit_);
    edit_->setCalendarPopup(true);
    calendar_ = new DatePickerCalendar(edit_);
    edit_->setCalendarWidget(calendar_);
    edit_->setFrame(false);
    edit_->show();
    // A field of the kit: the rounded fill of its text fields, their face and colours.
    setBackgroundColor(Color::tertiarySystemFill());
    setCornerRadius(8);
    applyLook();
    connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this] {
        editorChanged();
        // The field's new value, for a reader to speak the text it shows now.
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent event(edit_, double(edit_->dateTime().toSecsSinceEpoch()));
            QAccessible::updateAccessibility(&event);
        }
    });
    connect(edit_, &QDateTimeEdit::editingFinished, this, [this] { editingFinished(); });
    setDatePickerMode(Mode::dateAndTime);
    date_ = dispatch::now();
    show(date_);
}

QDateTimeEdit *DatePicker::editor() const
{
    return edit_;
}

void DatePicker::setDatePickerMode(Mode mode)
{
    mode_ = mode;
    switch (mode) {
    case Mode::time: edit_->setDisplayFormat(QStringLiteral("HH:mm")); break;
    case Mode::date: edit_->setDisplayFormat(QStringLiteral("d MMM yyyy")); break;
    case Mode::dateAndTime: edit_->setDisplayFormat(QStringLiteral("d MMM yyyy HH:mm")); break;
    }
    edit_->setCalendarPopup(mode != Mode::time);
}

foundation::Date DatePicker::clamped(foundation::Date date) const
{
    if (minimum_ && date < *minimum_)
        date = *minimum_;
    if (maximum_ && date > *maximum_)
        date = *maximum_;
    return date;
}

void DatePicker::show(foundation::Date date)
{
    showing_ = true;
    edit_->setDateTime(date.toQDateTime().toLocalTime());
    showing_ = false;
}

void DatePicker::setDate(foundation::Date date, bool)
{
    date_ = clamped(date);
    show(date_);
}

void DatePicker::setFirstWeekday(int weekday)
{
    calendar_->setFirstWeekday(weekday);
}

int DatePicker::firstWeekday() const
{
    return calendar_->firstWeekday();
}

void DatePicker::setMinimumDate(const std::optional<foundation::Date> &date)
{
    minimum_ = date;
    setDate(date_);
}

void DatePicker::setMaximumDate(const std::optional<foundation::Date> &date)
{
    maximum_ = date;
    setDate(date_);
}

void DatePicker::setDateAsUser(foundation::Date date)
{
    const foundation::Date before = date_;
    date_ = clamped(date);
    show(date_);
    if (date_ != before)
        sendActions(ControlEvent::valueChanged);
}

namespace {

// The editor works in whole minutes; the date it shows, with the seconds of the date it started from.
foundation::Date shownDate(const QDateTimeEdit &edit, foundation::Date started)
{
    QDateTime shown = edit.dateTime();
    const QDateTime old = started.toQDateTime().toLocalTime();
    shown = shown.addSecs(old.time().second() - shown.time().second());
    return foundation::Date::fromQDateTime(shown);
}

}  // namespace

void DatePicker::editorChanged()
{
    if (showing_)
        return;
    const foundation::Date shown = shownDate(*edit_, date_);
    if (clamped(shown) != shown) {
        // A digit on the way to a value: what it makes so far may lie outside the bounds, and
        // setting it back would undo the typing.
        if (!edit_->isTyping())
            setDateAsUser(shown);
        return;
    }
    const foundation::Date before = date_;
    date_ = shown;
    if (date_ != before)
        sendActions(ControlEvent::valueChanged);
}

void DatePicker::editingFinished()
{
    // The whole value, once the typing is over: one outside the bounds goes to the nearest.
    if (shownDate(*edit_, date_) != date_)
        setDateAsUser(shownDate(*edit_, date_));
}

void DatePicker::stateDidChange()
{
    edit_->setEnabled(isEnabled());
    Control::stateDidChange();
}

void DatePicker::applyLook()
{
    const UserInterfaceStyle style = traitCollection().userInterfaceStyle;
    lookStyle_ = style;
    const QColor text = Color::label().resolved(style);
    const QColor background = Color::secondarySystemBackground().resolved(style);
    const QColor accent = Color::systemBlue().resolved(style);
    QPalette p = edit_->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Base, QColor(0, 0, 0, 0));
        p.setColor(group, QPalette::Window, background);
        p.setColor(group, QPalette::Button, background);
        p.setColor(group, QPalette::Highlight, accent);
        p.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    // A disabled field keeps the appearance's colours too: the drop-down button is drawn from them.
    p.setColor(QPalette::Disabled, QPalette::Window, background);
    p.setColor(QPalette::Disabled, QPalette::Button, background);
    p.setColor(QPalette::Disabled, QPalette::WindowText, Color::tertiaryLabel().resolved(style));
    p.setColor(QPalette::Disabled, QPalette::Text, Color::tertiaryLabel().resolved(style));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Color::tertiaryLabel().resolved(style));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0, 0, 0, 0));
    edit_->setPalette(p);
    edit_->setFont(Font::systemFont(17).qfont());
    calendar_->setFont(Font::systemFont(15).qfont());
    calendar_->applyStyle(style);
}

void DatePicker::traitCollectionDidChange(const TraitCollection &previous)
{
    Control::traitCollectionDidChange(previous);
    applyLook();
}

void DatePicker::drawContent(QPainter &painter)
{
    // A picker made before it joined a dark window learns the window's appearance here.
    if (lookStyle_ != traitCollection().userInterfaceStyle)
        applyLook();
    Control::drawContent(painter);
}

void DatePicker::layoutSubviews()
{
    edit_->setGeometry(rect().adjusted(8, 0, -4, 0));
    Control::layoutSubviews();
}

QSize DatePicker::sizeHint() const
{
    return edit_->sizeHint() + QSize(12, 8);
}

}  // namespace kit
